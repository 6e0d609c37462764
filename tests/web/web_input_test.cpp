// The page's keys as PC keys, and the rectangle of a frame that changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/web_host.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_picture.h"

namespace platform {
namespace {

// Tables of inputs go through the page's key, pad and picture functions and are compared with
// exact results. An ordinary key becomes one byte, an extended key becomes a zero byte followed by
// its scan code, as built here, and an empty string means that nothing is typed. Blank and Touch
// make the small pictures whose changed rectangle and RGBA bytes are then checked. The tests share
// no state, so each can run alone and in any order.
std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

TEST(WebKeys, MapLikeTheWindow) {
    struct Case {
        const char* key;
        const char* code;
        int modifiers;
        std::string expected;
    };
    // Ctrl with a letter gives the letter's place in the alphabet: R is the 18th, hence 0x12, and
    // Shift makes no difference. Extended keys have other scan codes under Ctrl, such as 115 for
    // the left arrow, so the modifiers must be looked at before the plain code is chosen.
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

TEST(WebKeys, TheEventTextIsTheKeyATabAndTheCode) {
    EXPECT_EQ(WebKeyEventToDos("a\tKeyA", 0), "a");
    EXPECT_EQ(WebKeyEventToDos("\xD1\x84\tKeyA", kWebCtrl), "\x01");  // by the code
    EXPECT_EQ(WebKeyEventToDos("\xD1\x84", kWebCtrl), "");            // no code: nothing to go by
    // A named key is enough by itself, so a text without a tab still works here, while an empty
    // key gives nothing even when a code follows it.
    EXPECT_EQ(WebKeyEventToDos("Enter", 0), "\r");
    EXPECT_EQ(WebKeyEventToDos("\tKeyA", 0), "");
}

// The window's gamepad mapping (README "Keys"), and a settings file's
// changes to it, which the page shares.
TEST(WebGamepad, ButtonsGiveTheWindowsKeys) {
    Settings changed = DefaultSettings();
    changed.gamepad_play["leftshoulder"] = "End";
    changed.gamepad_menu["a"] = "";  // unbound in the dialogs only
    struct Case {
        const char* what;
        // Held by reference, so both settings must outlive the table, and a later change to either
        // would show in its rows.
        const Settings& settings;
        const char* button;
        bool text_screen;
        std::string expected;
    };
    const Settings defaults = DefaultSettings();
    // The same button appears with text_screen false and true because that flag chooses between
    // the play mapping and the dialogs' mapping. B gives scan code 77 in play but Escape in a
    // dialog, and changing one mapping must leave the other alone.
    const Case cases[] = {
        {"A turns", defaults, "a", false, "\r"},
        {"A confirms", defaults, "a", true, "\r"},
        {"B drops", defaults, "b", false, Extended(77)},
        {"B cancels", defaults, "b", true, "\x1b"},
        {"X fires", defaults, "x", false, "F"},
        {"X types nothing in a dialog", defaults, "x", true, ""},
        {"Y settles", defaults, "y", false, Extended(82)},
        {"Start pauses", defaults, "start", false, "P"},
        {"Start confirms", defaults, "start", true, "\r"},
        {"Back asks to leave", defaults, "back", false, "\x1b"},
        {"the d-pad in a dialog: as in play", defaults, "dpleft", true, Extended(75)},
        {"the d-pad down", defaults, "dpdown", false, Extended(80)},
        {"an unmapped button", defaults, "guide", false, ""},
        {"a button of no pad", defaults, "paddle9", false, ""},
        {"a changed mapping", changed, "leftshoulder", false, Extended(79)},
        {"a button unbound in the dialogs", changed, "a", true, ""},
        {"... still bound in play", changed, "a", false, "\r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PadButtonToDos(c.settings, c.button, c.text_screen), c.expected) << c.what;
}

// A picture of colour 0 in a two-colour palette.
Picture Blank(int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(static_cast<std::size_t>(width * height), 0);
    p.palette = {Rgb{0, 0, 0}, Rgb{10, 20, 30}};
    return p;
}

// Pixels lie row after row, so (3, 2) in a picture 8 wide is index 2 * 8 + 3 = 19. The point is
// not checked against the picture, so callers must keep it inside. Number 1 is the second and last
// entry of Blank's palette.
void Touch(Picture& picture, int x, int y) {
    picture.pixels[static_cast<std::size_t>(y * picture.width + x)] = 1;
}

TEST(WebPicture, OnlyTheChangedRectangleIsSent) {
    constexpr int kWidth = 8, kHeight = 5;
    const Picture before = Blank(kWidth, kHeight);
    Picture one = before;
    Touch(one, 3, 2);
    // Starts from the picture already touched at (3, 2), so three pixels differ from `before`. The
    // other two lie at the right end of the top row and the left end of the bottom row, which
    // stretches the rectangle to the full 8 x 5.
    Picture two = one;
    Touch(two, 7, 0);
    Touch(two, 0, 4);
    Picture row = before;  // a run in one row: its ends
    Touch(row, 2, 1);
    Touch(row, 5, 1);
    Picture recoloured = before;
    recoloured.palette[1] = Rgb{1, 2, 3};
    struct Case {
        const char* what;
        // Some rows bind these references to temporary pictures. Brace initialisation of the plain
        // struct keeps those alive as long as the table, which a constructor taking references
        // would not do.
        const Picture& was;
        const Picture& is;
        ViewRect expected;
    };
    const Case cases[] = {
        {"nothing changed", before, before, {}},
        {"one pixel", before, one, {3, 2, 1, 1}},
        {"the corners", before, two, {0, 0, 8, 5}},
        {"a run in a row", before, row, {2, 1, 4, 1}},
        {"a first frame", Picture{}, before, {0, 0, 8, 5}},
        {"another size", Blank(kWidth, kHeight - 1), before, {0, 0, 8, 5}},
        {"another palette, the same numbers", before, recoloured, {0, 0, 8, 5}},
    };
    for (const auto& c : cases) EXPECT_EQ(ChangedSince(c.was, c.is), c.expected) << c.what;
}

TEST(WebPicture, OnlyTheRectangleIsConvertedAndTheRestIsKept) {
    Picture picture = Blank(3, 2);
    std::vector<std::uint8_t> rgba;
    // The whole picture is converted first, so the buffer has the right size and holds the old
    // colours. Without this the next call would convert everything and the test could not tell
    // what was kept.
    ToRgba(picture, rgba);
    Touch(picture, 1, 1);
    Touch(picture, 0, 0);  // outside the rectangle: left as it was
    ToRgba(picture, ViewRect{1, 1, 2, 1}, rgba);
    // Six pixels of four bytes, three to a row. Only the fifth pixel, (1, 1), shows the new
    // colour; the first stays black although its number is now 1.
    const std::vector<std::uint8_t> expected = {0, 0, 0, 255, 0,  0,  0,  255, 0, 0, 0, 255,
                                                0, 0, 0, 255, 10, 20, 30, 255, 0, 0, 0, 255};
    EXPECT_EQ(rgba, expected);
    std::vector<std::uint8_t> other(4, 7);  // another size: all of it
    ToRgba(picture, ViewRect{1, 1, 1, 1}, other);
    // 3 x 2 pixels of 4 bytes make 24. A buffer of any other size cannot hold an earlier frame of
    // this picture, so the rectangle is not enough.
    EXPECT_EQ(other.size(), 24u);
    EXPECT_EQ(other[0], 10) << "the pixel outside the rectangle is converted too";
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
    // Entry 0 is deliberately not black here, so a number outside the palette that fell back to
    // entry 0 would be noticed. Number 2 is the first past the end and 255 the largest a byte can
    // hold.
    picture.palette = {Rgb{1, 1, 1}, Rgb{10, 20, 30}};
    std::vector<std::uint8_t> rgba;
    ToRgba(picture, rgba);
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 255}));
}

}  // namespace
}  // namespace platform
