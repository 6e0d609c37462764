/*
 * Plays the toolkit's dialog loop with FakeDialog, which alternates a widget's pass with NextField
 * and logs what was drawn or which key was taken, so that a test compares one list of passes.
 * Widgets and NextField meet in the flags of TS (a pending click, a pending redraw, a redraw of
 * everything), so the order of calls decides the outcome. Later tests cover activation letters,
 * refused calls, the help key and WaitInput, the last driven by scripted keys, clicks and waits.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/png_reader.h"
#include "toolkit_test_support.h"

namespace {

using namespace cua_test;
using cua::TS;

// A dialog loop over stand-in widgets, each a one-cell target at column
// 10 x field, row 5, that follow the toolkit's entry rules: they take a
// pending click on their cell, draw in redraw passes and, with the focus,
// take the next key of the list (or claim the pending click).
struct Pass {
    int field;
    int mode;
    std::string key;  // what the widget handed back
    bool operator==(const Pass&) const = default;
};

struct FakeDialog {
    int n = 0;
    std::set<int> widgets;
    std::deque<std::string> keys;
    std::vector<Pass> log;

    void Widget(int field, std::string& key, int& mode) {
        // With a click pending, a widget elsewhere leaves without a log entry and without touching
        // mode; the one under the click sets mode to 0 so that it claims the click below.
        if (TS.MouseEvent != 0) {
            if (TS.MouseColumn != 10 * field || TS.MouseRow != 5) return;
            mode = 0;
        }
        // A redraw of everything turns even the focused field's pass into a drawing pass, so no
        // key is taken in it.
        if (TS.RedrawAll == 1) mode = 1;
        // While a redraw waits to be started, the widget gives way before it takes a key or logs,
        // so that NextField can begin the redraw.
        if (TS.RedrawPending == 1) return;
        if (mode == 0) {
            // Clearing MouseEvent claims the click; left set, it would make the next widget pass a
            // hit test again.
            if (TS.MouseEvent != 0) {
                key = " ";
                TS.MouseEvent = 0;
            } else {
                // front() needs a key in the list: Run checks this before each pass, and a direct
                // caller must fill the list first.
                key = keys.front();
                keys.pop_front();
            }
        }
        log.push_back({field, mode, mode == 0 ? key : ""});
    }

    // Runs passes until the key list is used up; field 0 is logged as drawn.
    void Run(std::string& key, int& field, int& mode, int maxPasses = 200) {
        // The limit ends a run in which no widget gets to take a key. The list is tested after
        // NextField has handled the last key, so field and mode are those of the pass that would
        // come next.
        for (int pass = 0; pass < maxPasses && !keys.empty(); ++pass) {
            if (field == 0) log.push_back({0, mode, ""});
            else if (widgets.count(field)) Widget(field, key, mode);
            cua::NextField(key, field, n, mode);
        }
    }
};

const std::string& Tab() { return TS.KeyTab; }
const std::string& ShiftTab() { return TS.KeyShiftTab; }

TEST(NextField, OpeningPassesDrawBackgroundThenEveryField) {
    FakeDialog d;
    d.n = 3;
    d.widgets = {1, 2, 3};
    RunToolkit("wait 10", [&] {
        d.keys = {"x"};
        std::string key;
        // Field 0 in mode 1 is the background's pass; fields 1 to 3 then draw in mode 1, and field
        // 1 gets the focus in mode 0.
        int field = 0, mode = 1;
        cua::Redraw(-2);
        d.Run(key, field, mode);
        EXPECT_EQ(field, 1);
        EXPECT_EQ(key, "x");
    });
    const std::vector<Pass> want = {{0, 1, ""}, {1, 1, ""}, {2, 1, ""}, {3, 1, ""}, {1, 0, "x"}};
    EXPECT_EQ(d.log, want);
}

struct MoveCase {
    std::string name;
    int n;
    std::set<int> widgets;
    int from;
    bool forward;
    int to;
    std::vector<int> visited;  // fields passed on the way, including the end
};

TEST(NextField, TabAndShiftTabAroundTheEndsAndOverGaps) {
    const std::vector<MoveCase> cases = {
        {"tab on the last field", 3, {1, 2, 3}, 3, true, 1, {1}},
        {"shift+tab on the first", 3, {1, 2, 3}, 1, false, 3, {3}},
        {"tab over fields without widgets", 10, {1, 2, 3, 9, 10}, 3, true, 9, {4, 5, 6, 7, 8, 9}},
        {"shift+tab back over them", 10, {1, 2, 3, 9, 10}, 9, false, 3, {8, 7, 6, 5, 4, 3}},
        {"tab into a gap at the end wraps", 5, {1, 2, 3}, 3, true, 1, {4, 5, 1}},
    };
    for (const auto& c : cases) {
        std::vector<int> visited;
        int field = c.from;
        RunToolkit("wait 10", [&] {
            std::string key = c.forward ? Tab() : ShiftTab();
            int mode = 0;
            // The test leaves the key alone between passes, so a Tab that lands on a field without
            // a widget moves on: from 3 with n = 10 it takes six passes to reach 9. The limit of
            // 20 ends a search that finds no widget.
            for (int pass = 0; pass < 20; ++pass) {
                cua::NextField(key, field, c.n, mode);
                visited.push_back(field);
                if (c.widgets.count(field)) break;  // a widget takes the focus and waits
            }
        });
        EXPECT_EQ(field, c.to) << c.name;
        EXPECT_EQ(visited, c.visited) << c.name;
    }
}

TEST(NextField, QueuedRedrawDrawsOnceThenReturnsWithTab) {
    FakeDialog d;
    d.n = 6;
    d.widgets = {1, 2, 3, 4, 5, 6};
    RunToolkit("wait 10", [&] {
        std::string key;
        int field = 2, mode = 0;
        d.keys = {"q", "z"};
        // The focused widget returns "q", which moves nowhere; field 5 was queued meanwhile.
        d.Widget(field, key, mode);
        // Queued after the widget's pass, since a pending redraw would have made Widget leave
        // before it took q.
        cua::Redraw(5);
        cua::Redraw(6);
        EXPECT_EQ(TS.RedrawPending, 1);
        cua::NextField(key, field, d.n, mode);
        d.Run(key, field, mode);
    });
    // The queued fields draw in the order they were queued, then field 2 has the focus again and
    // takes the next key.
    const std::vector<Pass> want = {{2, 0, "q"}, {5, 1, ""}, {6, 1, ""}, {2, 0, "z"}};
    EXPECT_EQ(d.log, want);
    EXPECT_EQ(TS.RedrawCount, 0);
}

TEST(NextField, UnclaimedClickReturnsToTheFocusWithTab) {
    FakeDialog d;
    d.n = 3;
    d.widgets = {1, 2, 3};
    std::string lastKey;
    RunToolkit("wait 10", [&] {
        std::string key;
        int field = 2, mode = 0;
        d.keys = {"y"};
        TS.MouseEvent = 3;  // as WaitInput leaves a click on nothing
        TS.MouseColumn = 70;
        TS.MouseRow = 5;
        cua::NextField(key, field, d.n, mode);
        // Mode -1 marks the hit test: the fields sit at columns 10, 20 and 30, so none answers for
        // column 70 and Widget does not turn the mode to 0.
        EXPECT_EQ(mode, -1);
        d.Run(key, field, mode);
        lastKey = key;
    });
    const std::vector<Pass> want = {{2, 0, "y"}};
    EXPECT_EQ(d.log, want);  // the hit test drew nothing
    EXPECT_EQ(TS.MouseEvent, 0);
    EXPECT_EQ(TS.ReturnField, 0);
}

TEST(NextField, ClaimedClickAndActivationLetter) {
    struct Case {
        std::string name;
        bool letter;
    };
    for (const Case& c : {Case{"click on field 3", false}, Case{"letter bound to field 3", true}}) {
        FakeDialog d;
        d.n = 4;
        d.widgets = {1, 2, 3, 4};
        RunToolkit("wait 10", [&] {
            std::string key;
            int field = 1, mode = 0;
            d.keys = {"k"};
            if (c.letter) {
                // Binds the letter to column 30, row 5, the cell of field 3 (10 x 3), so that r,
                // typed in lower case, acts like a click there.
                cua::Activate("R", 30, 5);
                key = "r";
            } else {
                TS.MouseEvent = 3;
                TS.MouseColumn = 30;
                TS.MouseRow = 5;
            }
            cua::NextField(key, field, d.n, mode);
            d.Run(key, field, mode);
            EXPECT_EQ(field, 3) << c.name;
        });
        // Fields 1 and 2 are asked and draw nothing; field 3 takes the click.
        const std::vector<Pass> want = {{3, 0, " "}, {3, 0, "k"}};
        // The claim hands back a space, which leaves the focus where it is, so k goes to field 3
        // as well.
        EXPECT_EQ(d.log, want) << c.name;
    }
}

TEST(Redraw, MinusOneSkipsTheBackgroundAndZeroCancels) {
    FakeDialog d;
    d.n = 2;
    d.widgets = {1, 2};
    RunToolkit("wait 10", [&] {
        std::string key;
        int field = 2, mode = 0;
        cua::NextField(key, field, d.n, mode);  // LastField is now 2
        cua::Redraw(-2);
        cua::Redraw(0);
        EXPECT_EQ(TS.RedrawAll, 0);
        EXPECT_EQ(TS.RedrawPending, 0);
        cua::Redraw(-1);
        d.keys = {"a"};
        d.Run(key, field, mode);
    });
    // There is no entry for field 0: the fields draw without the background's pass, and the focus
    // is on field 2 again afterwards.
    const std::vector<Pass> want = {{1, 1, ""}, {2, 1, ""}, {2, 0, "a"}};
    EXPECT_EQ(d.log, want);
}

TEST(Activate, SameLetterTwiceKeepsOneEntry) {
    RunToolkit("wait 10", [] {
        cua::Activate("o", 10, 3);
        cua::Activate("O", 20, 4);
        cua::Activate("C", 5, 5);
    });
    // O replaces o, so two entries remain and entry 1 holds the later place, column 20, row 4.
    EXPECT_EQ(TS.ActivationCount, 2);
    EXPECT_EQ(TS.ActivationKey(1), "O");
    EXPECT_EQ(TS.ActivationX(1), 20);
    EXPECT_EQ(TS.ActivationY(1), 4);
    RunToolkit("wait 10", [] {
        cua::Activate("A", 1, 1);
        // An empty letter clears the table; row 0, refused with a letter in the cases below, is
        // accepted here.
        cua::Activate("", 0, 0);
    });
    EXPECT_EQ(TS.ActivationCount, 0);
}

struct ErrorCase {
    std::string name;
    std::function<void()> call;
    std::string title;  // empty: the toolkit is not set up, so no box can be drawn
    std::string first_words;
};

TEST(Dialog, WrongUseStopsWithItsErrorBox) {
    const std::vector<ErrorCase> cases = {
        {"activation off the screen", [] { cua::Activate("A", 81, 1); }, "Activate ERROR", "x or y given"},
        {"activation row 0", [] { cua::Activate("A", 1, 0); }, "Activate ERROR", "x or y given"},
        {"101st activation key",
         [] {
             // Codes 128 to 228 give 101 different keys; a repeated key would replace its entry
             // instead of filling the table.
             for (int i = 0; i < 101; ++i) cua::Activate(std::string(1, static_cast<char>(128 + i)), 1, 1);
         },
         "Activate ERROR", "Overflow."},
        {"101st queued redraw",
         [] {
             // The same field counts again each time it is queued, so one number is enough to fill
             // the queue.
             for (int i = 0; i < 101; ++i) cua::Redraw(3);
         },
         "Redraw ERROR", "Overflow of fields"},
        {"NextField before CUAInit",
         [] {
             cua::ResetToolkitState();
             std::string key;
             int field = 1, mode = 0;
             cua::NextField(key, field, 1, mode);
         },
         "", ""},
    };
    for (const auto& c : cases) ExpectRefused(c.call, c.title, c.first_words, c.name);
}

// With no help key set, the empty key of a poll that found nothing must not
// count as the help key.
TEST(IsHelpKey, AnEmptyKeyIsNeverTheHelpKey) {
    RunToolkit("", [] {
        EXPECT_TRUE(cua::IsHelpKey(kF1));
        EXPECT_FALSE(cua::IsHelpKey(""));
        // An empty second argument removes the help key, so F1, accepted above, no longer counts.
        cua::CUAInit("TEST.HLP", "");
        EXPECT_FALSE(cua::IsHelpKey(""));
        EXPECT_FALSE(cua::IsHelpKey(kF1));
    });
}

TEST(WaitInput, ClockIsWrittenWhenTheSecondChanges) {
    const std::string first = ScratchFile("clock1.txt");
    const std::string second = ScratchFile("clock2.txt");
    std::string key;
    // The dumps at about 0.2 and 1.2 seconds fall on either side of the change from :30 to :31,
    // and the key at the end lets WaitInput return.
    RunToolkit("clock 10:20:30\nwait 0.2\ntext " + first + "\nwait 1\ntext " + second + "\nkey a\n", [&] {
        cua::SetClock(/*column=*/70, /*row=*/24, /*spare1=*/1, /*fg=*/9, /*spare2=*/9, /*bg=*/1);
        cua::WaitInput(key);
    });
    EXPECT_EQ(key, "a");
    const Screen a = ReadDumpFile(first);
    const Screen b = ReadDumpFile(second);
    EXPECT_EQ(a.Text(70, 24, 8), "10:20:30");
    EXPECT_EQ(a.Fg(70, 24), 9);
    EXPECT_EQ(a.Bg(70, 24), 1);
    EXPECT_EQ(b.Text(70, 24, 8), "10:20:31");
    EXPECT_EQ(TS.LastTimeShown, "10:20:31");
    std::remove(first.c_str());
    std::remove(second.c_str());
}

// On a graphics screen the cursor is an image put with XOR while the input
// is awaited, and put again (so taken away) when it has come.
TEST(WaitInput, GraphicsScreenShowsTheCursorOnlyWhileWaiting) {
    const std::string shot = ScratchFile("cursor.png");
    std::string key;
    int after = -1;
    RunToolkit("wait 0.5\nshot " + shot + "\nkey a\n", [&] {
        cua::Set("ScreenMode EGA");
        TS.CursorStyle = 2;  // the block
        TS.CursorColumn = 5;
        TS.CursorRow = 3;
        cua::WaitInput(key);
        // This pixel lies inside the cursor's cell, so it tells whether the image is gone after
        // the wait.
        after = platform::PixelAt(36, 20);
    });
    EXPECT_EQ(key, "a");
    const torveld_test::PngImage image = torveld_test::ReadPng(shot);
    std::remove(shot.c_str());
    ASSERT_GT(image.width, 80);
    int litInCell = 0, litElsewhere = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) {
            // Cells are 8 by 8 pixels: column 5 starts at (5 - 1) x 8 = 32 and row 3 at (3 - 1) x
            // 8 = 16, so a full block lights 64.
            const bool inCell = x >= 32 && x < 40 && y >= 16 && y < 24;
            if (image.At(x, y) != 0) ++(inCell ? litInCell : litElsewhere);
        }
    EXPECT_EQ(litInCell, 64) << "the block covers the cursor's cell";
    EXPECT_EQ(litElsewhere, 0);
    EXPECT_EQ(after, 0) << "taken away when the key came";
}

TEST(WaitInput, ClickReturnsEmptyKeyWithItsCellAndDropsTheQueue) {
    // A start value other than empty, so that the empty key afterwards proves WaitInput wrote it.
    std::string key = "unchanged";
    RunToolkit("wait 0.5\nclick 33 7\n", [&] {
        cua::Set("PointDeviceType MOUSE");
        cua::Redraw(4);
        cua::Redraw(5);
        cua::WaitInput(key);
    });
    EXPECT_EQ(key, "");
    EXPECT_EQ(TS.MouseEvent, 3);
    EXPECT_EQ(TS.MouseColumn, 33);
    EXPECT_EQ(TS.MouseRow, 7);
    EXPECT_EQ(TS.RedrawCount, 0);
    EXPECT_EQ(TS.ReturnField, 0);
}

TEST(WaitInput, WithoutMouseOnlyKeysEndTheWait) {
    std::string key;
    RunToolkit("wait 0.5\nclick 33 7\nwait 0.5\nkey Tab\n", [&] {
        cua::Set("PointDeviceType NONE");
        // Showing the pointer does not bring the mouse back: the click is passed over, and the Tab
        // after it ends the wait.
        cua::MousePointer(cua::kShowPointer);
        cua::WaitInput(key);
    });
    EXPECT_EQ(key, "\t");
    EXPECT_EQ(TS.MouseEvent, 0);
}

}  // namespace
