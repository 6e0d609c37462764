#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit_test_support.h"

namespace {

using namespace cua_test;
using cua::TS;

TEST(ErrorBox, GeometryOfATitledOneLineBox) {
    const std::string dump = ScratchFile("error_box.txt");
    RunToolkit(DumpThen(dump, "Enter"), [] {
        cua::ErrorBox(/*title=*/"Box ERROR", /*text=*/"Co-ordinates invalid", /*helpCode=*/"ERR1",
                      /*textFg=*/15, /*frameFg=*/14, /*bg=*/4);
    });
    const Screen s = ReadDumpFile(dump);
    EXPECT_EQ(s.Text(24, 9, 1), "┌");
    EXPECT_EQ(s.Text(54, 9, 1), "┐");
    EXPECT_EQ(s.Text(24, 17, 1), "└");
    EXPECT_EQ(s.Text(54, 17, 1), "┘");
    EXPECT_EQ(s.Text(24, 15, 2), "├─");
    EXPECT_EQ(s.Text(54, 15, 1), "┤");
    // Title centred on row 10, the text on row 13, OK from column 38 on row 16.
    EXPECT_EQ(s.Text(35, 10, 9), "Box ERROR");
    EXPECT_EQ(s.Text(29, 13, 20), "Co-ordinates invalid");
    EXPECT_EQ(s.Fg(29, 13), 15);
    EXPECT_EQ(s.Bg(29, 13), 4);
    EXPECT_EQ(s.Fg(24, 9), 14);
    EXPECT_EQ(s.Text(38, 16, 4), "<OK>");
    // Shadow two columns to the right and one row below.
    EXPECT_EQ(s.Fg(55, 10), 8);
    EXPECT_EQ(s.Fg(56, 18), 8);
    std::remove(dump.c_str());
}

TEST(ErrorBox, RestoresTheScreenWhenConfirmed) {
    RunToolkit("wait 0.5\nkey Space\n", [] {
        SysColour(2, 0);
        SysLocate(13, 30);
        SysPrint("underneath", false);
        cua::ErrorBox(/*title=*/"T", /*text=*/"text", /*helpCode=*/"", /*textFg=*/15, /*frameFg=*/14,
                      /*bg=*/4);
    });
    const Screen s = DumpedScreen();
    EXPECT_EQ(s.Text(30, 13, 10), "underneath");
    EXPECT_EQ(s.Fg(30, 13), 2);
    EXPECT_EQ(s.FindRow("<OK>"), 0);
}

// The saved screen holds the clock as it was when the box opened; the next
// wait must show the time of now, not leave the old one up for a second.
TEST(ErrorBox, ClockShowsTheTimeOfNowAfterTheBoxCloses) {
    const std::string dump = ScratchFile("clock_after_box.txt");
    std::string key;
    RunToolkit("clock 10:20:30\nwait 0.2\nkey a\nwait 2\nkey Enter\nwait 0.2\ntext " + dump + "\nkey b\n",
               [&] {
                   cua::SetClock(/*column=*/70, /*row=*/24, /*spare1=*/1, /*fg=*/9, /*spare2=*/9, /*bg=*/1);
                   cua::WaitInput(key);
                   cua::ErrorBox(/*title=*/"T", /*text=*/"text", /*helpCode=*/"", /*textFg=*/15,
                                 /*frameFg=*/14, /*bg=*/4);
                   cua::WaitInput(key);
               });
    EXPECT_EQ(key, "b");
    EXPECT_EQ(ReadDumpFile(dump).Text(70, 24, 8), "10:20:32");
    std::remove(dump.c_str());
}

struct ShowCase {
    std::string name;
    std::string title, text, buttons;
    int button_count;
    int first_text_row;  // 0: not checked
};

TEST(DialogBox2, LinesAndButtonsOfAutomaticBoxes) {
    const std::vector<ShowCase> cases = {
        {"without a title the text starts two rows down", "", "Hello", "OK", 1, 12 - 5 / 2 + 2},
        {"with a title four rows down", "T", "Hello", "OK", 1, 12 - 7 / 2 + 4},
        {"three labels", "", "x", "Yes|No|Maybe", 3, 0},
        {"eleven one-letter labels keep ten", "", "x", "A|B|C|D|E|F|G|H|I|J|K", 10, 0},
        {"more than 50 columns lose the last", "", "x", "AAAAAAAAAA|BBBBBBBBBB|CCCCCCCCCC|DDDDDDDDDD", 3, 0},
        {"empty pieces are no labels", "", "x", "A||B|", 2, 0},
        {"no buttons in draw-only mode", "", "x", "", 0, 0},
    };
    for (const auto& c : cases) {
        std::string result = "unchanged";
        const int status = RunToolkit("wait 10", [&] {
            SysColour(7, 0);
            SysCls();
            int mode = 1;
            cua::DialogBox2(/*x1=*/0, /*y1=*/0, /*x2=*/0, /*y2=*/0, c.title, c.text, c.buttons, result,
                            /*helpCode=*/"", /*textFg=*/15, /*frameFg=*/14, /*bg=*/4, mode);
        });
        EXPECT_EQ(status, 0) << c.name;
        EXPECT_EQ(result, "unchanged") << c.name;
        const Screen s = DumpedScreen();
        EXPECT_EQ(s.Count("<"), c.button_count) << c.name;
        if (c.first_text_row > 0) {
            EXPECT_EQ(s.FindRow("Hello"), c.first_text_row) << c.name;
        }
    }
}

TEST(DialogBox2, WrapsAtBlanksAndCentresEachLine) {
    RunToolkit("wait 10", [] {
        int mode = 1;
        std::string result;
        // Width 30: lines of at most 28 characters.
        cua::DialogBox2(/*x1=*/0, /*y1=*/0, /*x2=*/0, /*y2=*/0, /*title=*/"",
                        /*text=*/"alpha beta gamma delta epsilon zeta eta theta iota kappa", /*buttons=*/"",
                        result, /*helpCode=*/"", /*textFg=*/15, /*frameFg=*/14, /*bg=*/4, mode);
    });
    const Screen s = DumpedScreen();
    const int first = s.FindRow("alpha");
    ASSERT_NE(first, 0);
    EXPECT_EQ(s.Text(28, first, 22), "alpha beta gamma delta");
    EXPECT_EQ(s.Text(26, first + 1, 27), "epsilon zeta eta theta iota");
    // The last line is the untrimmed rest, from the blank it broke at.
    EXPECT_EQ(s.Text(36, first + 2, 6), " kappa");
}

TEST(DialogBox2, GivenBoxPlacesButtonsOnItsLastInnerRow) {
    RunToolkit("wait 10", [] {
        int mode = 1;
        std::string result;
        cua::DialogBox2(/*x1=*/10, /*y1=*/3, /*x2=*/40, /*y2=*/12, /*title=*/"", /*text=*/"Text",
                        /*buttons=*/"Yes|No", result, /*helpCode=*/"", /*textFg=*/15, /*frameFg=*/14,
                        /*bg=*/4, mode);
    });
    const Screen s = DumpedScreen();
    // width 29, centre 25; total 7 + 6 = 13: first button at 25 - 6 + 1 = 20, next 3 + 4 further.
    EXPECT_EQ(s.Text(20, 11, 5), "<Yes>");
    EXPECT_EQ(s.Text(27, 11, 4), "<No>");
    EXPECT_EQ(s.Text(10, 10, 2), "├─");
    EXPECT_EQ(s.Text(23, 5, 4), "Text");
    EXPECT_EQ(TS.ActivationKey(TS.ActivationCount), "N");
}

// An automatic box is 30 columns wide unless a word or its buttons need
// more: buttons adding up to more than the width make it their total + 4
// wide. Its height is the lines + 4, two more with a title; it is centred
// on column 39 and row 12 (x1 = 39 - w / 2, x2 = 39 + w / 2, y1 = 12 - h / 2,
// y2 = y1 + h + 1).
TEST(DialogBox2, AutomaticSizeFollowsTheButtonsAndTheTitle) {
    struct SizeCase {
        std::string name, title, text, buttons;
        int x1, y1, x2, y2;
        int text_row, first_button;  // the first text line's row, the first button's column
        std::string button;          // drawn there
    };
    const std::string six = "Yes|No|Maybe|Cancel|Retry|Ignore";  // 51 columns: Ignore is dropped, 41 stay
    const std::vector<SizeCase> cases = {
        {"wide buttons", "", "Hi", six, 17, 10, 61, 16, 12, 20, "<Yes>"},
        {"wide buttons and a title", "Pick", "Hi", six, 17, 9, 61, 17, 13, 20, "<Yes>"},
        {"a button as wide as the box", "", "Hi", std::string(28, 'A'), 24, 10, 54, 16, 12, 25, "<AAA"},
        {"a button one wider", "", "Hi", std::string(29, 'A'), 22, 10, 56, 16, 12, 25, "<AAA"},
        {"two lines", "", "alpha beta gamma delta epsilon zeta", "OK", 24, 9, 54, 16, 11, 38, "<OK>"},
        {"two lines and a title", "T", "alpha beta gamma delta epsilon zeta", "OK", 24, 8, 54, 17, 12, 38,
         "<OK>"},
    };
    for (const auto& c : cases) {
        RunToolkit("wait 10", [&] {
            int mode = 1;
            std::string result;
            cua::DialogBox2(/*x1=*/0, /*y1=*/0, /*x2=*/0, /*y2=*/0, c.title, c.text, c.buttons, result,
                            /*helpCode=*/"", /*textFg=*/15, /*frameFg=*/14, /*bg=*/4, mode);
        });
        const Screen s = DumpedScreen();
        EXPECT_EQ(s.Text(c.x1, c.y1, 1), "┌") << c.name;
        EXPECT_EQ(s.Text(c.x2, c.y1, 1), "┐") << c.name;
        EXPECT_EQ(s.Text(c.x1, c.y2, 1), "└") << c.name;
        EXPECT_EQ(s.Text(c.x2, c.y2, 1), "┘") << c.name;
        EXPECT_EQ(s.Text(c.x1, c.y2 - 2, 1), "├") << c.name;
        EXPECT_EQ(s.Text(c.x2, c.y2 - 2, 1), "┤") << c.name;
        // The separator above the buttons in the frame's colour, the text in its own.
        EXPECT_EQ(s.Fg(c.x1, c.y2 - 2), 14) << c.name;
        EXPECT_EQ(s.Fg(c.x1 + 1, c.y2 - 2), 14) << c.name;
        EXPECT_EQ(s.Fg(39, c.text_row), 15) << c.name;
        EXPECT_EQ(s.FindRow(c.text.substr(0, 2)), c.text_row) << c.name;
        EXPECT_EQ(s.Text(c.first_button, c.y2 - 1, static_cast<int>(c.button.size())), c.button) << c.name;
    }
}

struct ChoiceCase {
    std::string name;
    std::string script;
    std::string result;
};

TEST(DialogBox2, ChoosingAButton) {
    const std::vector<ChoiceCase> cases = {
        {"enter on the first", "key Enter", "Yes"},
        {"right then space", "key Right\nkey Space", "No"},
        {"tab wraps to the first", "key Tab\nkey Tab\nkey Tab\nkey Enter", "Yes"},
        {"left from the first is the last", "key Left\nkey Enter", "Maybe"},
        {"a label's letter in lower case", "key m", "Maybe"},
        {"esc means nothing here", "key Esc\nkey n", "No"},
        {"a click on a button", "click 37 15", "No"},
        {"a click beside the buttons", "click 5 5\nwait 0.5\nkey Space", "Yes"},
    };
    for (const auto& c : cases) {
        std::string result;
        const int status = RunToolkit("wait 0.5\n" + c.script + "\n", [&] {
            cua::Set("PointDeviceType MOUSE");
            int mode = 0;
            cua::DialogBox2(/*x1=*/0, /*y1=*/0, /*x2=*/0, /*y2=*/0, /*title=*/"", /*text=*/"Which one?",
                            /*buttons=*/"Yes|No|Maybe", result, /*helpCode=*/"", /*textFg=*/15,
                            /*frameFg=*/14, /*bg=*/4, mode);
        });
        EXPECT_EQ(status, 0) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
}

// A given box taller than the table of lines shows at most its 15 lines.
TEST(DialogBox2, AGivenTallBoxKeepsFifteenLines) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "aaaaaaaaaa ";
    RunToolkit("wait 10", [&] {
        int mode = 1;
        std::string result;
        cua::DialogBox2(/*x1=*/10, /*y1=*/1, /*x2=*/30, /*y2=*/25, /*title=*/"", text, /*buttons=*/"", result,
                        /*helpCode=*/"", /*textFg=*/15, /*frameFg=*/14, /*bg=*/4, mode);
    });
    const Screen s = DumpedScreen();
    int rows = 0;
    for (int r = 1; r <= 25; ++r) rows += s.Row(r).find("aaaaaaaaaa") != std::string::npos ? 1 : 0;
    EXPECT_EQ(rows, 15);
}

TEST(DialogBox2, RefusedLayouts) {
    ExpectRefused(
        [] {
            int mode = 1;
            std::string result;
            cua::DialogBox2(/*x1=*/10, /*y1=*/3, /*x2=*/40, /*y2=*/10, /*title=*/"Title", /*text=*/"Text",
                            /*buttons=*/"OK", result, /*helpCode=*/"", /*textFg=*/15, /*frameFg=*/14,
                            /*bg=*/4, mode);
        },
        "DialogBox2 ERROR", "Box height too small", "no line left under a title");
    ExpectRefused(
        [] {
            int mode = 1;
            std::string result;
            cua::DialogBox2(/*x1=*/0, /*y1=*/0, /*x2=*/0, /*y2=*/0, /*title=*/"",
                            std::string(77, 'w') + " end", /*buttons=*/"", result, /*helpCode=*/"",
                            /*textFg=*/15, /*frameFg=*/14, /*bg=*/4, mode);
        },
        "DialogBox2 ERROR", "Passed word too long", "a word of 77 letters");
    // Kept as the toolkit had it: a first word of exactly 76 letters passes the
    // word check but leaves the automatic box too wide for the screen.
    ExpectRefused(
        [] {
            int mode = 1;
            std::string result;
            cua::DialogBox2(/*x1=*/0, /*y1=*/0, /*x2=*/0, /*y2=*/0, /*title=*/"",
                            std::string(76, 'w') + " end", /*buttons=*/"", result, /*helpCode=*/"",
                            /*textFg=*/15, /*frameFg=*/14, /*bg=*/4, mode);
        },
        "ShadowBox ERROR", "", "a word of 76 letters");
}

TEST(DialogBox2, WordOf75LettersStillFits) {
    const int status = RunToolkit("wait 10", [] {
        int mode = 1;
        std::string result;
        cua::DialogBox2(/*x1=*/0, /*y1=*/0, /*x2=*/0, /*y2=*/0, /*title=*/"", std::string(75, 'w') + " end",
                        /*buttons=*/"", result, /*helpCode=*/"", /*textFg=*/15, /*frameFg=*/14, /*bg=*/4,
                        mode);
    });
    EXPECT_EQ(status, 0);
    const Screen s = DumpedScreen();
    EXPECT_EQ(s.Text(1, s.FindRow("www"), 1), "│");
}

TEST(ErrorBox, HelpKeyShowsHelpAndThenTheSameBoxAgain) {
    const std::string during = ScratchFile("help_during.txt");
    const std::string after = ScratchFile("help_after.txt");
    bool returned = false;
    // No help file is named, so the help box answers with its "not available" box.
    RunToolkit("wait 0.5\nkey F1\nwait 0.5\ntext " + during + "\nkey Enter\nwait 0.5\ntext " + after +
                   "\nkey Enter\n",
               [&] {
                   TS.HelpFile = "";
                   cua::ErrorBox(/*title=*/"Set ERROR", /*text=*/"X Parameter invalid", /*helpCode=*/"ERR1",
                                 /*textFg=*/15, /*frameFg=*/14, /*bg=*/4);
                   returned = true;
               });
    EXPECT_TRUE(returned);
    const Screen a = ReadDumpFile(during);
    EXPECT_NE(a.FindRow("Sorry, help is not available"), 0);
    EXPECT_EQ(a.FindRow("Set ERROR"), 0);
    const Screen b = ReadDumpFile(after);
    EXPECT_EQ(b.FindRow("Set ERROR"), 10);
    EXPECT_EQ(b.FindRow("Sorry"), 0);
    std::remove(during.c_str());
    std::remove(after.c_str());
}

}  // namespace
