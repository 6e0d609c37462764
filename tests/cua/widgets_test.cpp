#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "toolkit_test_support.h"

namespace {

using namespace cua_test;
using cua::TS;

// A dialog laid out like the game's configuration dialog: a radio group
// (field 1), a check box (2), OK (3) and CANCEL (4). It ends on Enter or Esc,
// which the buttons' " " stands for.
struct SmallDialog {
    std::array<std::string, 3> items = {"CGA", "EGA", "VGA"};
    int selected = 1;
    int reset = 0;
    int x2 = 0, y2 = 0;
    std::string ending;  // "OK", "CANCEL", or the key that ended the loop
    std::vector<int> focused_fields;

    void Run() {
        std::string key;
        int field = 0, mode = 1;
        cua::Redraw(-2);
        for (int pass = 0; pass < 500; ++pass) {
            switch (field) {
                case 0:
                    cua::DialogFrame(/*x1=*/1, /*y1=*/2, /*x2=*/80, /*y2=*/25, /*title=*/" Test ",
                                     /*helpLine=*/" help line", /*textFg=*/15, /*frameFg=*/7, /*bg=*/1);
                    break;
                case 1:
                    cua::RadioButton(key, /*x1=*/14, /*y1=*/8, x2, y2, items, selected, /*count=*/3,
                                     /*title=*/"Graphics Mode", /*helpCode=*/"GRAPHICS MODE", /*normalFg=*/6,
                                     /*highFg=*/14, /*bg=*/0, mode);
                    break;
                case 2:
                    cua::CheckBox(key, /*x=*/26, /*y=*/17, reset, /*style=*/2, /*label=*/"Reset High Scores ",
                                  /*helpCode=*/"", /*markFg=*/7, /*labelFg=*/15, /*bg=*/1, mode);
                    break;
                case 3:
                    cua::PushButton(key, /*x=*/32, /*y=*/20, /*label=*/"OK", /*helpCode=*/"OK BUTTON",
                                    /*normalFg=*/7, /*highFg=*/15, /*bg=*/1, mode);
                    break;
                case 4:
                    cua::PushButton(key, /*x=*/44, /*y=*/20, /*label=*/"CANCEL", /*helpCode=*/"CANCEL BUTTON",
                                    /*normalFg=*/7, /*highFg=*/15, /*bg=*/1, mode);
                    break;
            }
            if (mode == 0 && field > 0) focused_fields.push_back(field);
            if (key == " " && field == 3) key = TS.KeyEnter;
            if (key == " " && field == 4) key = TS.KeyEsc;
            if (key == TS.KeyDown || key == TS.KeyRight) key = TS.KeyTab;
            if (key == TS.KeyUp || key == TS.KeyLeft) key = TS.KeyShiftTab;
            cua::NextField(key, field, 4, mode);
            if (key == TS.KeyEnter) {
                ending = field == 4 ? "CANCEL" : "OK";
                return;
            }
            if (key == TS.KeyEsc) {
                ending = "CANCEL";
                return;
            }
        }
        ending = "never ended";
    }
};

struct DialogCase {
    std::string name;
    std::string script;
    std::string ending;
    int selected;
    int reset;
};

TEST(Widgets, ConfigurationLikeDialogByKeysAndClicks) {
    const std::vector<DialogCase> cases = {
        {"enter at once", "key Enter", "OK", 1, 0},
        {"esc at once", "key Esc", "CANCEL", 1, 0},
        {"down in the group moves the selection", "key Down\nkey Down\nkey Enter", "OK", 3, 0},
        {"down stops at the last item", "key Down\nkey Down\nkey Down\nkey Enter", "OK", 3, 0},
        {"up on the first item changes nothing", "key Up\nkey Enter", "OK", 1, 0},
        {"tab to the check box, three spaces leave it set",
         "key Tab\nkey Space\nkey Space\nkey Space\nkey Enter", "OK", 1, 1},
        {"space on OK", "key Tab\nkey Tab\nkey Space", "OK", 1, 0},
        {"shift+tab from the group reaches CANCEL", "key ShiftTab\nkey Space", "CANCEL", 1, 0},
        {"the letter c presses CANCEL", "key c", "CANCEL", 1, 0},
        {"the letter O presses OK", "key Down\nkey O", "OK", 2, 0},
        {"click on CANCEL presses it at once", "click 47 20", "CANCEL", 1, 0},
        {"click on the third item selects it and keeps the focus",
         "key Tab\nkey Tab\nwait 0.5\nclick 18 13\nwait 0.5\nkey Up\nkey Enter", "OK", 2, 0},
        {"click on the check box toggles it", "click 30 17\nwait 0.5\nkey Enter", "OK", 1, 1},
        {"click on nothing keeps the focus", "click 70 5\nwait 0.5\nkey Down\nkey Enter", "OK", 2, 0},
    };
    for (const auto& c : cases) {
        SmallDialog d;
        RunToolkit("wait 0.5\n" + c.script + "\n", [&] {
            cua::Set("PointDeviceType MOUSE");
            d.Run();
        });
        EXPECT_EQ(d.ending, c.ending) << c.name;
        EXPECT_EQ(d.selected, c.selected) << c.name;
        EXPECT_EQ(d.reset, c.reset) << c.name;
    }
}

TEST(Widgets, ConfigurationLikeDialogLooksRight) {
    const std::string dump = ScratchFile("small_dialog.txt");
    SmallDialog d;
    RunToolkit("wait 0.5\ntext " + dump + "\nkey Esc\n", [&] { d.Run(); });
    const Screen s = ReadDumpFile(dump);
    // Radio group sized from its items: 14 + 3 + 7 = 24, rows 8 .. 10 + 3 + 1.
    EXPECT_EQ(d.x2, 24);
    EXPECT_EQ(d.y2, 14);
    EXPECT_EQ(s.Text(14, 8, 11), "┌─────────┐");
    EXPECT_EQ(s.Text(16, 11, 7), "(o) CGA");
    EXPECT_EQ(s.Text(16, 12, 7), "( ) EGA");
    EXPECT_EQ(s.Text(16, 13, 7), "( ) VGA");
    EXPECT_EQ(s.Fg(16, 11), 14);  // focused group: marker in the high colour
    EXPECT_EQ(s.Text(14, 14, 11), "└─────────┘");
    // The check box, style 2: label at 26, mark from column 45.
    EXPECT_EQ(s.Text(26, 17, 26), "Reset High Scores  [ NO  ]");
    EXPECT_EQ(s.Fg(45, 17), 7);
    EXPECT_EQ(s.Fg(26, 17), 15);
    // Buttons drawn without focus: normal colour, first letter high.
    EXPECT_EQ(s.Text(32, 20, 4), "<OK>");
    EXPECT_EQ(s.Text(44, 20, 8), "<CANCEL>");
    EXPECT_EQ(s.Fg(32, 20), 7);
    EXPECT_EQ(s.Fg(33, 20), 15);
    EXPECT_EQ(s.Fg(34, 20), 7);
    EXPECT_EQ(TS.ActivationCount, 2);
    EXPECT_EQ(TS.ActivationKey(1), "O");
    EXPECT_EQ(TS.ActivationX(1), 33);
    EXPECT_EQ(TS.ActivationY(1), 20);
    std::remove(dump.c_str());
}

TEST(CheckBox, FocusPutsTheCursorOnTheMarkLetter) {
    int value = 0;
    std::string key;
    RunToolkit("wait 0.5\nkey Space\nkey Tab\n", [&] {
        int mode = 0;
        cua::CheckBox(key, /*x=*/26, /*y=*/17, value, /*style=*/2, /*label=*/"Reset High Scores ",
                      /*helpCode=*/"", /*markFg=*/7, /*labelFg=*/15, /*bg=*/1, mode);
    });
    EXPECT_EQ(value, 1);
    EXPECT_EQ(key, "\t");
    EXPECT_EQ(TS.CursorColumn, 47);
    EXPECT_EQ(TS.CursorRow, 17);
    const Screen s = DumpedScreen();
    EXPECT_EQ(s.Text(45, 17, 7), "[ YES ]");
}

TEST(CheckBox, MarksOfEveryStyle) {
    struct Case {
        int style, value;
        std::string mark;
        int mark_column, mark_width, label_column;
    };
    const std::vector<Case> cases = {
        {0, 0, "[ ]", 10, 3, 14},     {0, 1, "[X]", 10, 3, 14},     {1, 0, "[ OFF ]", 14, 7, 10},
        {1, 1, "[ ON  ]", 14, 7, 10}, {2, 1, "[ YES ]", 14, 7, 10}, {3, 1, "[√]", 10, 3, 14},
        {4, 1, "[■]", 10, 3, 14},
    };
    for (const auto& c : cases) {
        int value = c.value;
        std::string key = "k";
        RunToolkit("wait 10", [&] {
            int mode = 1;
            cua::CheckBox(key, /*x=*/10, /*y=*/4, value, c.style, /*label=*/"Abc", /*helpCode=*/"",
                          /*markFg=*/7, /*labelFg=*/15, /*bg=*/1, mode);
        });
        EXPECT_EQ(key, "k");
        const Screen s = DumpedScreen();
        EXPECT_EQ(s.Text(c.mark_column, 4, c.mark_width), c.mark) << c.style;
        EXPECT_EQ(s.Text(c.label_column, 4, 3), "Abc") << c.style;
        EXPECT_EQ(s.Fg(c.mark_column, 4), 7) << c.style;
        EXPECT_EQ(s.Fg(c.label_column, 4), 15) << c.style;
    }
}

struct WidgetError {
    std::string name;
    std::function<void()> call;
    std::string title, reason;
};

TEST(Widgets, WrongArgumentsStopWithTheirErrorBox) {
    const std::vector<WidgetError> cases = {
        {"value 2",
         [] {
             int v = 2, m = 1;
             std::string k;
             cua::CheckBox(k, /*x=*/5, /*y=*/5, v, /*style=*/0, /*label=*/"A", /*helpCode=*/"", /*markFg=*/7,
                           /*labelFg=*/7, /*bg=*/0, m);
         },
         "CheckBox ERROR", "Passed data is invalid"},
        {"style 5",
         [] {
             int v = 0, m = 1;
             std::string k;
             cua::CheckBox(k, /*x=*/5, /*y=*/5, v, /*style=*/5, /*label=*/"A", /*helpCode=*/"", /*markFg=*/7,
                           /*labelFg=*/7, /*bg=*/0, m);
         },
         "CheckBox ERROR", "Passed data is invalid"},
        {"empty label",
         [] {
             int m = 1;
             std::string k;
             cua::PushButton(k, /*x=*/5, /*y=*/5, /*label=*/"", /*helpCode=*/"", /*normalFg=*/7, /*highFg=*/7,
                             /*bg=*/0, m);
         },
         "PushButton ERROR", "button name invalid"},
        {"button at x 0",
         [] {
             int m = 1;
             std::string k;
             cua::PushButton(k, /*x=*/0, /*y=*/5, /*label=*/"A", /*helpCode=*/"", /*normalFg=*/7,
                             /*highFg=*/7, /*bg=*/0, m);
         },
         "PushButton ERROR", "button name invalid"},
        {"group with title too short",
         [] {
             std::array<std::string, 1> items = {"A"};
             int x2 = 30, y2 = 8, sel = 1, m = 1;
             std::string k;
             cua::RadioButton(k, /*x1=*/10, /*y1=*/5, x2, y2, items, sel, /*count=*/1, /*title=*/"T",
                              /*helpCode=*/"", /*normalFg=*/7, /*highFg=*/7, /*bg=*/0, m);
         },
         "RadioButton ERROR", "Box not tall enough"},
        {"group too narrow",
         [] {
             std::array<std::string, 1> items = {"A"};
             int x2 = 17, y2 = 8, sel = 1, m = 1;
             std::string k;
             cua::RadioButton(k, /*x1=*/10, /*y1=*/5, x2, y2, items, sel, /*count=*/1, /*title=*/"",
                              /*helpCode=*/"", /*normalFg=*/7, /*highFg=*/7, /*bg=*/0, m);
         },
         "RadioButton ERROR", "Box not wide enough."},
        {"group beyond the screen",
         [] {
             std::array<std::string, 1> items = {"A"};
             int x2 = 81, y2 = 8, sel = 1, m = 1;
             std::string k;
             cua::RadioButton(k, /*x1=*/10, /*y1=*/5, x2, y2, items, sel, /*count=*/1, /*title=*/"",
                              /*helpCode=*/"", /*normalFg=*/7, /*highFg=*/7, /*bg=*/0, m);
         },
         "RadioButton ERROR", "co-ordinates invalid"},
    };
    for (const auto& c : cases) ExpectRefused(c.call, c.title, c.reason, c.name);
}

TEST(RadioButton, UntitledGroupOfThreeRowsIsTallEnoughAndCutsLongItems) {
    std::array<std::string, 3> items = {"First choice", "Second", "Third"};
    int x2 = 20, y2 = 7, selected = 0;
    std::string key;
    const int status = RunToolkit("wait 10", [&] {
        int mode = 1;
        cua::RadioButton(key, /*x1=*/10, /*y1=*/5, x2, y2, items, selected, /*count=*/3, /*title=*/"",
                         /*helpCode=*/"", /*normalFg=*/7, /*highFg=*/14, /*bg=*/0, mode);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(selected, 1);
    const Screen s = DumpedScreen();
    // Items from row y1 + 1; width 20 - 10 - 7 = 3; only one item fits above y2.
    EXPECT_EQ(s.Text(12, 6, 9), "(o) Fir │");
    EXPECT_EQ(s.Text(10, 7, 11), "└─────────┘");
}

// A click can reach the group with a key still in hand (the help key whose
// box the click closed, a letter bound to the group): the click is the input,
// and the group then waits for a new key instead of acting on the old one.
TEST(RadioButton, ClickTakenWithAKeyInHandSelectsAndWaits) {
    std::array<std::string, 3> items = {"CGA", "EGA", "VGA"};
    int x2 = 24, y2 = 14, selected = 1;
    std::string key = kF1;
    bool returned = false;
    RunToolkit("wait 0.5\nkey Tab\n", [&] {
        TS.MouseEvent = 3;
        TS.MouseColumn = 18;
        TS.MouseRow = 13;
        int mode = -1;
        cua::RadioButton(key, /*x1=*/14, /*y1=*/8, x2, y2, items, selected, /*count=*/3,
                         /*title=*/"Graphics Mode", /*helpCode=*/"", /*normalFg=*/6, /*highFg=*/14, /*bg=*/0,
                         mode);
        returned = true;
    });
    EXPECT_TRUE(returned);
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(key, "\t");
}

// Without a right edge the group is as wide as its longest item needs:
// x2 = x1 + that length + 7, the longest being the last one here.
TEST(RadioButton, AutomaticWidthFollowsTheLongestItem) {
    std::array<std::string, 3> items = {"A", "BB", "CCCCC"};
    int x2 = 0, y2 = 14, selected = 1;
    std::string key;
    RunToolkit("wait 10", [&] {
        int mode = 1;
        cua::RadioButton(key, /*x1=*/14, /*y1=*/8, x2, y2, items, selected, /*count=*/3, /*title=*/"T",
                         /*helpCode=*/"", /*normalFg=*/6, /*highFg=*/14, /*bg=*/0, mode);
    });
    EXPECT_EQ(x2, 26);
    EXPECT_EQ(DumpedScreen().Text(16, 13, 9), "( ) CCCCC");
}

// Moving the selection, by keys or by a click, leaves the item before it
// unmarked.
TEST(RadioButton, TheMarkMovesAndTheOldOneIsCleared) {
    const struct {
        const char* what;
        const char* input;
    } cases[] = {
        {"Down twice", "key Down\nkey Down\n"},
        {"a click on VGA", "mouse 18 13\npress left\nwait 0.2\nrelease left\nwait 0.5\n"},
    };
    for (const auto& c : cases) {
        std::array<std::string, 3> items = {"CGA", "EGA", "VGA"};
        int x2 = 24, y2 = 14, selected = 1;
        std::string key;
        RunToolkit(std::string("wait 0.5\n") + c.input + "key Tab\n", [&] {
            cua::Set("PointDeviceType MOUSE");
            int mode = 0;
            cua::RadioButton(key, /*x1=*/14, /*y1=*/8, x2, y2, items, selected, /*count=*/3,
                             /*title=*/"Graphics Mode", /*helpCode=*/"", /*normalFg=*/6, /*highFg=*/14,
                             /*bg=*/0, mode);
        });
        EXPECT_EQ(selected, 3) << c.what;
        const Screen s = DumpedScreen();
        EXPECT_EQ(s.Text(16, 11, 7), "( ) CGA") << c.what;
        EXPECT_EQ(s.Text(16, 12, 7), "( ) EGA") << c.what;
        EXPECT_EQ(s.Text(16, 13, 7), "(o) VGA") << c.what;
    }
}

// A group shorter than its items hides the last ones; a click on the row
// where a hidden item would be selects nothing.
TEST(RadioButton, ClickOnARowWithoutAnItemSelectsNothing) {
    std::array<std::string, 3> items = {"CGA", "EGA", "VGA"};
    int x2 = 24, y2 = 11, selected = 1;  // items on rows 9 and 10 only
    std::string key;
    RunToolkit("wait 0.5\nkey Tab\n", [&] {
        TS.MouseEvent = 3;
        TS.MouseColumn = 18;
        TS.MouseRow = 11;
        int mode = -1;
        cua::RadioButton(key, /*x1=*/14, /*y1=*/8, x2, y2, items, selected, /*count=*/3, /*title=*/"",
                         /*helpCode=*/"", /*normalFg=*/6, /*highFg=*/14, /*bg=*/0, mode);
    });
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(key, "\t");
}

TEST(PushButton, DrawnOnlyHandsBackNoKey) {
    std::string key = "x";
    RunToolkit("wait 10", [&] {
        int mode = 1;
        cua::PushButton(key, /*x=*/5, /*y=*/3, /*label=*/"Apply", /*helpCode=*/"", /*normalFg=*/7,
                        /*highFg=*/15, /*bg=*/1, mode);
    });
    EXPECT_EQ(key, "");
    EXPECT_EQ(TS.ActivationKey(TS.ActivationCount), "A");
    EXPECT_EQ(TS.ActivationX(TS.ActivationCount), 6);
}

// The final look: pressed by the space bar, "<Apply>" lights up whole in the
// high colour and claims no letter; left by another key it is drawn in the
// normal colour with its letter high, and the letter is its hot key.
TEST(PushButton, APressedButtonLightsUpWhole) {
    const struct {
        const char* key;
        std::string returned;
        int letter_fg, rest_fg;
        bool claims_letter;
    } cases[] = {
        {"Space", " ", 15, 15, false},
        {"Tab", "\t", 15, 7, true},
    };
    for (const auto& c : cases) {
        std::string key;
        RunToolkit(std::string("wait 0.5\nkey ") + c.key + "\n", [&] {
            int mode = 0;
            cua::PushButton(key, /*x=*/5, /*y=*/3, /*label=*/"Apply", /*helpCode=*/"", /*normalFg=*/7,
                            /*highFg=*/15, /*bg=*/1, mode);
        });
        EXPECT_EQ(key, c.returned) << c.key;
        const Screen s = DumpedScreen();
        EXPECT_EQ(s.Text(5, 3, 7), "<Apply>") << c.key;
        EXPECT_EQ(s.Fg(6, 3), c.letter_fg) << c.key;
        for (int x : {5, 7, 10, 11}) EXPECT_EQ(s.Fg(x, 3), c.rest_fg) << c.key << ", column " << x;
        EXPECT_EQ(s.Bg(8, 3), 1) << c.key;
        EXPECT_EQ(TS.ActivationCount > 0 && TS.ActivationKey(TS.ActivationCount) == "A", c.claims_letter)
            << c.key;
    }
}

TEST(PushButton, FocusedButtonHandsBackTheKeyThatLeftIt) {
    std::string key;
    RunToolkit("wait 0.5\nkey Tab\n", [&] {
        int mode = 0;
        cua::PushButton(key, /*x=*/5, /*y=*/3, /*label=*/"Apply", /*helpCode=*/"", /*normalFg=*/7,
                        /*highFg=*/15, /*bg=*/1, mode);
    });
    EXPECT_EQ(key, "\t");
    EXPECT_EQ(TS.CursorColumn, 6);
    EXPECT_EQ(TS.CursorStyle, 1);
}

}  // namespace
