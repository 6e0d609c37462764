/*
 * Checks how toolkit settings change the shared record TS, what a second CUAInit keeps or resets,
 * and what happens to a setting that is refused. Most tests go through RunToolkit, which resets
 * TS, calls CUAInit and then runs the lambda on a headless machine. TS is not reset when the run
 * ends, so some tests read it afterwards, while others copy what they need inside the lambda.
 * Refused settings end the program from within Set, so their error box has to be read from a dump
 * taken while it waits for a key.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "toolkit_test_support.h"

namespace {

using namespace cua_test;
using cua::TS;

// Gathers the slots in the order that the expected strings of BoxStylesFillEverySlot use, so both
// must change together. The array has no terminating zero, hence the explicit length.
std::string BoxChars() {
    const char slots[] = {TS.TopLeft,  TS.TopTee,     TS.TopRight,  TS.TopLine,     TS.LeftSide,
                          TS.LeftTee,  TS.MidLine,    TS.Cross,     TS.MidSide,     TS.RightSide,
                          TS.RightTee, TS.BottomLeft, TS.BottomTee, TS.BottomRight, TS.BottomLine};
    return std::string(slots, sizeof slots);
}

struct StyleCase {
    std::string setting;
    std::string chars;  // the fifteen slots in declaration order
};

TEST(ToolkitState, ABoxCharacterIsPokedAsACodeThatFits) {
    platform::ClearRegistry();
    cua::RegisterToolkitState();
    const struct {
        const char* value;
        bool taken;
        unsigned char code;
    } cases[] = {
        {"0xC9", true, 0xC9}, {"201", true, 201},    {"010", true, 10},  // decimal, not octal
        {"255", true, 255},   {"256", false, 255},                       // refused: the code before stays
        {"-1", false, 255},   {"0000083", true, 83},
    };
    // The rows run in order on one TS with no reset between them: "256" and "-1" expect the 255
    // that the row before them stored, so moving rows changes the expected codes.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(platform::Poke(std::string("ToolkitState.BottomRight ") + c.value, error), c.taken)
            << c.value;
        EXPECT_EQ(static_cast<unsigned char>(TS.BottomRight), c.code) << c.value;
    }
    // The last row leaves BottomRight at 83 and the registry filled; both outlive the test, so
    // they are put back here.
    platform::ClearRegistry();
    cua::ResetToolkitState();
}

TEST(Set, BoxStylesFillEverySlot) {
    const std::string single = "\xDA\xC2\xBF\xC4\xB3\xC3\xC4\xC5\xB3\xB3\xB4\xC0\xC1\xD9\xC4";
    const std::string dbl = "\xC9\xCB\xBB\xCD\xBA\xCC\xCD\xCE\xBA\xBA\xB9\xC8\xCA\xBC\xCD";
    const std::string blocks = "\xDB\xDB\xDB\xDF\xDB\xDB\xDF\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDC";
    // Neither the case of the keyword nor a second blank before the number matters. A blank after
    // the number does: "BOXSTYLE 2 " is among the refused settings further down.
    const std::vector<StyleCase> cases = {
        {"BoxStyle 1", single},
        {"boxstyle 2", dbl},
        {"BOXSTYLE 3", blocks},
        {"BoxStyle  2", dbl},
    };
    for (const auto& c : cases) {
        std::string seen;
        RunToolkit("wait 10", [&] {
            cua::Set(c.setting);
            seen = BoxChars();
        });
        EXPECT_EQ(seen, c.chars) << c.setting;
    }
}

TEST(Set, UpperCasesTheCallersText) {
    // A named string is needed because Set changes the text in place, and only the caller's own
    // variable can show that.
    std::string setting = "fillchar 65";
    RunToolkit("wait 10", [&] { cua::Set(setting); });
    EXPECT_EQ(setting, "FILLCHAR 65");
    EXPECT_EQ(TS.FillChar, 'A');
}

TEST(Set, DoubleLinesReachLaterBoxes) {
    RunToolkit("wait 10", [&] {
        cua::Set("boxstyle 2");
        cua::Box(/*x1=*/10, /*y1=*/5, /*x2=*/13, /*y2=*/7, /*title=*/"", /*textFg=*/7, /*frameFg=*/7,
                 /*bg=*/0);
    });
    const Screen s = DumpedScreen();
    EXPECT_EQ(s.Text(10, 5, 4), "╔══╗");
    EXPECT_EQ(s.Text(10, 6, 4), "║  ║");
    EXPECT_EQ(s.Text(10, 7, 4), "╚══╝");
}

struct ValueCase {
    std::string setting;
    // A function rather than a value, so that TS is read after Set has run and not while the table
    // is being built.
    std::function<bool()> holds;
    std::string what;
};

TEST(Set, ValuesThatAreNoError) {
    // Numbers are rounded before the range check: 65.6 becomes 66, which is 'B'. &H41 and &o101
    // are both 65, &H84 is 132, and X reads as 0, which is below 32 and so gives a blank.
    const std::vector<ValueCase> cases = {
        {"FILLCHAR 7", [] { return TS.FillChar == ' '; }, "fill below 32 is a blank"},
        {"FILLCHAR 300", [] { return TS.FillChar == ' '; }, "fill above 255 is a blank"},
        {"FILLCHAR 176", [] { return static_cast<unsigned char>(TS.FillChar) == 176; }, "fill 176"},
        {"FILLCHAR 65.6", [] { return TS.FillChar == 'B'; }, "fill rounded"},
        {"FILLCHAR X", [] { return TS.FillChar == ' '; }, "no number reads as 0"},
        {"FILLCHAR &H41", [] { return TS.FillChar == 'A'; }, "hexadecimal"},
        {"fillchar &o101", [] { return TS.FillChar == 'A'; }, "octal"},
        {"FILLCHAR 6\t5", [] { return TS.FillChar == 'A'; }, "a tab inside the digits"},
        {"SCREENXMAX &H84", [] { return TS.ScreenXMax == 132; }, "hexadecimal width"},
        {"SCREENXMAX 132", [] { return TS.ScreenXMax == 132; }, "wider screen"},
        {"SCREENXMAX 80", [] { return TS.ScreenXMax == 80; }, "lower limit itself"},
        {"SCREENYMAX 50", [] { return TS.ScreenYMax == 50; }, "taller screen"},
        {"POINTDEVICETYPE NONE", [] { return TS.MousePresent == 0; }, "no mouse"},
        {"PointDeviceType MOUSE", [] { return TS.MousePresent == 1; }, "mouse answers"},
        {"COLOUR 4", [] { return TS.ScreenXMax == 80 && TS.FillChar == ' ' && TS.TopLeft == '\xDA'; },
         "unknown keyword changes nothing"},
        {"SCREENMODE TEXT", [] { return TS.ScreenMode == 0 && platform::ScreenMode() == 0; }, "text"},
    };
    for (const auto& c : cases) {
        // Stays false if Set stops the program, because the condition is then never asked.
        bool held = false;
        const int status = RunToolkit("wait 10", [&] {
            cua::Set(c.setting);
            held = c.holds();
        });
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_TRUE(held) << c.what << ": " << c.setting;
    }
}

TEST(Set, EgaScreenMakesTheCursorImages) {
    RunToolkit("wait 10", [] {
        // The mouse is switched on first, so the check of MousePresent below also shows that
        // changing the screen mode keeps it.
        cua::Set("PointDeviceType MOUSE");
        cua::Set("ScreenMode EGA");
    });
    EXPECT_EQ(TS.ScreenMode, 2);
    EXPECT_EQ(TS.MousePresent, 1);
    // The toolkit and the platform number the modes differently: EGA is 2 in TS but 8 here, while
    // text is 0 in both.
    EXPECT_EQ(platform::ScreenMode(), 8);
    // The underline image has one lit row, the block image eight.
    bool differ = false;
    // Element 1 is 8 in both images, as checked below, so the search for a difference starts after
    // it.
    for (int i = 2; i < 40; ++i) differ = differ || TS.UnderlineCursorImage(i) != TS.BlockCursorImage(i);
    EXPECT_TRUE(differ);
    EXPECT_EQ(TS.BlockCursorImage(1), 8);
    EXPECT_EQ(TS.UnderlineCursorImage(1), 8);
}

TEST(Set, ScreenWidthSurvivesCUAInitButBoxStyleDoesNot) {
    std::string after;
    RunToolkit("wait 10", [&] {
        cua::Set("SCREENXMAX 132");
        cua::Set("BOXSTYLE 3");
        // This is the second CUAInit of the run, as RunToolkit has already made one with TEST.HLP.
        // The corner must return to the one of BoxStyle 1.
        cua::CUAInit("OTHER.HLP", kF1);
        after = BoxChars();
    });
    EXPECT_EQ(TS.ScreenXMax, 132);
    EXPECT_EQ(after.substr(0, 1), "\xDA");
    EXPECT_EQ(TS.HelpFile, "OTHER.HLP");
}

TEST(CUAInit, FillsTheKeyTableAndEmptiesTheQueues) {
    RunToolkit("wait 10", [&] {
        // Puts an entry in each queue first, so that the zero counts below come from the second
        // CUAInit and not from a fresh start.
        cua::Activate("Q", 1, 1);
        cua::Redraw(4);
        cua::CUAInit("TEST.HLP", kF1);
    });
    EXPECT_EQ(TS.ActivationCount, 0);
    EXPECT_EQ(TS.RedrawCount, 0);
    EXPECT_EQ(TS.Initialised, 1);
    // These key codes begin with a zero byte, so the length 2 must be given; without it the string
    // would end up empty.
    EXPECT_EQ(TS.KeyShiftTab, std::string("\0\x0f", 2));
    EXPECT_EQ(TS.KeyCtrlRight, std::string("\0\x74", 2));
    EXPECT_EQ(TS.KeyF10, std::string("\0\x44", 2));
    EXPECT_EQ(TS.HelpKey, kF1);
    EXPECT_EQ(TS.ScreenYMax, 25);
}

TEST(Set, BadValuesShowTheErrorBoxAndStop) {
    // 79 is one below the width of 80 accepted above, and &HFFFF is read as the 16-bit number -1,
    // so it is too small as well.
    const std::vector<std::string> cases = {
        "BOXSTYLE 4",          "BOXSTYLE",       "BOXSTYLE 2 ",       "SCREENXMAX 79", "SCREENYMAX 24",
        "POINTDEVICETYPE PEN", "SCREENMODE VGA", "SCREENXMAX &HFFFF",
    };
    for (const auto& setting : cases)
        ExpectRefused([&] { cua::Set(setting); }, "Set ERROR", "Parameter", setting);
}

TEST(Set, ErrorBoxShowsTheUpperCasedSetting) {
    const std::string dump = ScratchFile("set_error_text.txt");
    // The screen is dumped while the box waits, before Enter confirms it and the program stops.
    RunToolkit(
        DumpThen(dump, "Enter"), [] { cua::Set("boxstyle 4"); }, torveld_test::kStops);
    const Screen s = ReadDumpFile(dump);
    EXPECT_NE(s.FindRow("BOXSTYLE 4 Parameter invalid"), 0);
    std::remove(dump.c_str());
}

}  // namespace
