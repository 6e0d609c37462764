// The page's keys as PC keys, and the rectangle of a frame that changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/web_host.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_picture.h"

namespace platform {
namespace {

std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

TEST(WebKeys, MapLikeTheWindow) {
    struct Case {
        const char* key;
        const char* code;
        int modifiers;
        std::string expected;
    };
    const Case cases[] = {
        {"a", "KeyA", 0, "a"},
        {"A", "KeyA", kWebShift, "A"},
        {" ", "Space", 0, " "},
        {"Enter", "NumpadEnter", 0, "\r"},
        {"Escape", "Escape", 0, "\x1b"},
        {"Backspace", "Backspace", 0, "\b"},
        {"Tab", "Tab", 0, "\t"},
        {"Tab", "Tab", kWebShift, Extended(15)},
        {"F1", "F1", 0, Extended(59)},
        {"F10", "F10", 0, Extended(68)},
        {"ArrowUp", "Numpad8", 0, Extended(72)},  // the keypad with Num Lock off
        {"Delete", "NumpadDecimal", 0, Extended(83)},
        {"r", "KeyR", kWebCtrl, "\x12"},
        {"R", "KeyR", kWebCtrl | kWebShift, "\x12"},
        {"\xD1\x84", "KeyA", kWebCtrl, "\x01"},  // another layout: the key's place
        {"ArrowLeft", "ArrowLeft", kWebCtrl, Extended(115)},
        {"ArrowRight", "ArrowRight", kWebCtrl, Extended(116)},
        {"x", "KeyX", kWebAlt, Extended(45)},
        {"1", "Digit1", kWebAlt, ""},                           // Alt with a non-letter types nothing
        {"@", "KeyQ", kWebCtrl | kWebAlt | kWebAltGraph, "@"},  // AltGr types its character
        {"\xC3\xA9", "Digit2", 0, "\x82"},                      // e acute in code page 437
        {"\xE2\x82\xAC", "KeyE", kWebAltGraph, ""},             // the euro sign is not there
        {"Shift", "ShiftLeft", kWebShift, ""},
        {"Dead", "Quote", 0, ""},
        {"1", "Digit1", kWebCtrl, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebKeyToDos(c.key, c.code, c.modifiers), c.expected) << c.key << " " << c.code;
}

std::vector<std::uint8_t> Blank(int width, int height) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 0);
}

void Touch(std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    rgba[static_cast<std::size_t>((y * width + x) * 4 + 1)] = 9;
}

TEST(WebPicture, OnlyTheChangedRectangleIsSent) {
    constexpr int kWidth = 8, kHeight = 5;
    const auto before = Blank(kWidth, kHeight);
    EXPECT_EQ(ChangedSince(before, before, kWidth, kHeight), ChangedRect{}) << "nothing changed";
    auto one = before;
    Touch(one, kWidth, 3, 2);
    EXPECT_EQ(ChangedSince(before, one, kWidth, kHeight), (ChangedRect{3, 2, 1, 1}));
    auto two = one;
    Touch(two, kWidth, 7, 0);
    Touch(two, kWidth, 0, 4);
    EXPECT_EQ(ChangedSince(before, two, kWidth, kHeight), (ChangedRect{0, 0, 8, 5})) << "the corners";
    EXPECT_EQ(ChangedSince({}, before, kWidth, kHeight), (ChangedRect{0, 0, 8, 5})) << "a first frame";
}

TEST(WebPicture, ColourNumbersBecomeOpaqueRgba) {
    Picture picture;
    picture.width = 2;
    picture.height = 1;
    picture.pixels = {1, 0};
    picture.palette = {Rgb{0, 0, 0}, Rgb{10, 20, 30}};
    std::vector<std::uint8_t> rgba;
    ToRgba(picture, rgba);
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{10, 20, 30, 255, 0, 0, 0, 255}));
}

TEST(WebPicture, NumbersOutsideThePaletteAreOpaqueBlack) {
    Picture picture;
    picture.width = 3;
    picture.height = 1;
    picture.pixels = {2, 255, 1};
    picture.palette = {Rgb{1, 1, 1}, Rgb{10, 20, 30}};
    std::vector<std::uint8_t> rgba;
    ToRgba(picture, rgba);
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 255}));
}

}  // namespace
}  // namespace platform
