// The keyboard buffer and key names, the clock's ticks and midnight, and
// the mouse driver's counters.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/harness.h"
#include "platform/headless/script.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/mouse.h"
#include "platform/pc/runtime.h"
#include "platform/sys.h"
#include "tests/support/headless_run.h"

namespace {

// Runs the keyboard, clock, random and mouse calls and checks what a program sees of them. Most
// tests give RunProgram a script of input and waits plus a lambda that plays the program. The
// lambda polls in a loop, since polling is what lets the script and the clock move on, and stores
// what it saw in captured locals. It leaves through SysEnd or when the script is used up, and the
// expectations on those locals follow. Tests that need no program work on key strings or on a
// Machine of their own. An extended key is two characters, a zero and a scan code.
std::string Ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

TEST(Keys, NamesGiveTheDosKeyStrings) {
    const struct {
        const char* name;
        // A std::string because extended keys begin with a zero character, at which a C string
        // would already end.
        std::string key;
    } cases[] = {
        {"Enter", "\r"},
        {"Esc", "\x1b"},
        {"Space", " "},
        {"Tab", "\t"},
        {"Backspace", "\b"},
        {"ShiftTab", Ext(15)},
        {"Up", Ext(72)},
        {"Down", Ext(80)},
        {"Left", Ext(75)},
        {"Right", Ext(77)},
        {"Home", Ext(71)},
        {"End", Ext(79)},
        {"PgUp", Ext(73)},
        {"PgDn", Ext(81)},
        {"Ins", Ext(82)},
        {"Del", Ext(83)},
        {"F1", Ext(59)},
        {"F10", Ext(68)},
        {"CtrlLeft", Ext(115)},
        {"CtrlRight", Ext(116)},
        {"Ctrl+A", "\x01"},
        {"Ctrl+X", "\x18"},
        {"Ctrl+Z", "\x1a"},
        {"Alt+A", Ext(30)},
        {"Alt+X", Ext(45)},
        {"Alt+M", Ext(50)},
        {"x", "x"},
        {"#", "#"},
    };
    for (const auto& c : cases) {
        const auto key = platform::KeyFromName(c.name);
        ASSERT_TRUE(key.has_value()) << c.name;
        EXPECT_EQ(*key, c.key) << c.name;
        // Goes from key to name and back and compares keys, so NameOfKey may spell a name
        // differently as long as it leads to the same key.
        EXPECT_EQ(platform::KeyFromName(platform::NameOfKey(c.key)), c.key) << c.name;
    }
    // Names are case-sensitive ("enter" fails), Ctrl+ does not take a digit, Alt+ needs something
    // after it, and several characters that form no known name are not read as typed text.
    for (const char* bad : {"", "F11", "Ctrl+1", "Alt+", "enter", "xy"}) {
        EXPECT_FALSE(platform::KeyFromName(bad).has_value()) << bad;
    }
}

TEST(Keys, RecordedNamesOfUpperHalfCharactersAreUtf8AndReplay) {
    // Keys are single bytes of the PC character set (code page 437), while names are UTF-8: byte
    // 0x82 is é, whose name takes the two bytes C3 A9.
    const struct {
        std::string key, name;
    } cases[] = {{"\x82", "\u00e9"}, {"\xE1", "\u00df"}, {"\x9C", "\u00a3"}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::NameOfKey(c.key), c.name);
        std::vector<platform::ScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(platform::ParseScript("key " + platform::NameOfKey(c.key) + "\n", commands, error))
            << error;
        ASSERT_EQ(commands.size(), 1u);
        // Exactly one key must come back. Reading the UTF-8 name byte by byte would give two.
        EXPECT_EQ(commands[0].Keys(), std::vector<std::string>{c.key}) << c.name;
    }
}

TEST(Keys, BufferHoldsFifteenKeys) {
    platform::Machine m;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(platform::PushKey(m, "a"));
    // A full buffer refuses the new key and keeps the old ones, so the size below stays at 15.
    EXPECT_FALSE(platform::PushKey(m, "b"));
    EXPECT_EQ(m.keys.size(), 15u);
}

TEST(Keys, InkeyNeverWaitsAndScriptKeysWaitForRoom) {
    // Twenty typed keys all arrive although the buffer holds fifteen.
    std::string got;
    bool firstEmpty = false;
    torveld_test::RunProgram(
        "type abcdefghijklmnopqrst\n",
        [&] {
            firstEmpty = SysInkey().empty();  // before the first idle point
            // Each key read makes room for another from the script. A poll that finds no key adds
            // an empty string, which leaves the text as it is.
            for (;;) {
                const std::string k = SysInkey();
                got += k;
                if (got.size() == 20) SysEnd(0);
            }
        },
        torveld_test::EndsWith(0));
    EXPECT_TRUE(firstEmpty);
    EXPECT_EQ(got, "abcdefghijklmnopqrst");
}

TEST(Clock, TimerMovesInWholeTicks) {
    std::vector<float> seen;
    torveld_test::RunProgram(
        "clock 08:00:00\nwait 2\n",
        [&] {
            // The loop has no exit of its own; the run ends once the script's two seconds are used
            // up.
            for (;;) {
                const float t = SysTimer();
                // Many polls fall into one tick, so only changed values are kept and neighbours in
                // the list are successive ticks.
                if (seen.empty() || seen.back() != t) seen.push_back(t);
            }
        },
        torveld_test::kScriptUsedUp);
    // Two seconds at about 18.2 ticks a second give some 36 values.
    ASSERT_GT(seen.size(), 30u);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        // The factor is the PC timer's rate, about 18.2065 ticks a second. With times in
        // hundredths a tick of 0.0549 s shows as 0.05 or 0.06 s, which is 0.91 or 1.09 ticks,
        // hence the tolerance of 0.2.
        const double ticksBetween = (seen[i] - seen[i - 1]) * (1193182.0 / 65536.0);
        EXPECT_NEAR(ticksBetween, 1.0, 0.2) << i;
    }
    // 08:00:00 is 8 x 3600 = 28800 s; the tolerance is about one tick.
    EXPECT_NEAR(seen.front(), 28800.0f, 0.06f);
}

// A waiting loop idles once it has only polled 16 times in a row; a pass
// that works yields only at every 256th poll. Putting the cursor where it
// already is, as a dialog does on every pass, is only a poll.
TEST(Clock, ALocateThatChangesNothingIsAPoll) {
    const struct {
        const char* what;
        // Takes the pass number so that a case can alternate between two settings and change
        // something on every pass.
        void (*locate)(int pass);
        bool idles;
    } cases[] = {
        {"the same place", [](int) { SysLocate(5, 10); }, true},
        {"the same place, shown", [](int) { SysLocate(5, 10, 1); }, true},
        {"the same place and shape", [](int) { SysLocate(5, 10, 1, 6, 7); }, true},
        {"two places in turn", [](int pass) { SysLocate(5, 10 + pass % 2); }, false},
        {"shown and hidden in turn", [](int pass) { SysLocate(5, 10, pass % 2); }, false},
        {"two shapes in turn", [](int pass) { SysLocate(5, 10, 1, pass % 2, 7); }, false},
    };
    for (const auto& c : cases) {
        int passes = 0;
        torveld_test::RunProgram(
            "wait 1\n",
            [&] {
                const float start = SysTimer();
                // Counts the passes that fit before the timer changes: few if the loop idles, many
                // if each pass counts as work.
                for (;; ++passes) {
                    (void)SysInkey();
                    c.locate(passes);
                    if (SysTimer() != start) SysEnd(0);
                }
            },
            torveld_test::EndsWith(0));
        // Three polls a pass: 16 in a row within six passes; with work in
        // every pass, 256 polls take 85.
        if (c.idles) EXPECT_LE(passes, 6) << c.what;
        else EXPECT_GE(passes, 80) << c.what;
    }
}

// Drawing that a pass wipes again before it polls (a flickering cursor) is
// no work once the loop has drawn for a while without waiting, so the loop
// idles; drawing that leaves the picture changed at each poll stays work.
TEST(Clock, DrawingUndoneBeforeThePollIsWaiting) {
    const struct {
        const char* what;
        bool undone;
    } cases[] = {{"a tile drawn and wiped before each poll", true},
                 {"a tile drawn and wiped in turn", false}};
    for (const auto& c : cases) {
        int passes = 0;
        torveld_test::RunProgram(
            "wait 1\n",
            [&] {
                SysSetMode(13);
                // An 8 x 8 image in mode 13 takes two header words and 64 bytes, 34 words in all.
                std::vector<int16_t> ink(40), blank(40);
                SysLine(0, 0, 7, 7, 4, LineKind::kFilledBox);
                SysGetImage(0, 0, 7, 7, ink, 0);
                // Taken beside the box, where nothing has been drawn, so putting it wipes the
                // tile.
                SysGetImage(8, 0, 15, 7, blank, 0);
                const float start = SysTimer();
                for (;; ++passes) {
                    // Undone cases put both images in each pass and reach the polls with the tile
                    // blank. The others put ink on even passes and blank on odd ones, so the
                    // picture differs from one pass to the next.
                    if (c.undone || passes % 2 == 0) SysPutImage(0, 0, ink, 0, PutAction::kCopy);
                    if (c.undone || passes % 2 == 1) SysPutImage(0, 0, blank, 0, PutAction::kCopy);
                    (void)SysInkey();
                    if (SysTimer() != start) SysEnd(0);
                }
            },
            torveld_test::EndsWith(0));
        // Two polls a pass: drawing is watched after 32 polls, then 16
        // idle ones end the tick; changes at every poll yield at the 256th.
        if (c.undone) EXPECT_LE(passes, 30) << c.what;
        else EXPECT_GE(passes, 120) << c.what;
    }
}

TEST(Clock, WrapsAtMidnight) {
    std::vector<float> seen;
    std::vector<std::string> times;
    torveld_test::RunProgram(
        "clock 23:59:59.5\nwait 1\n",
        [&] {
            for (;;) {
                const float t = SysTimer();
                if (seen.empty() || seen.back() != t) {
                    seen.push_back(t);
                    // Stored together with the timer value, so both lists describe the same
                    // moments on either side of midnight.
                    times.push_back(SysTime());
                }
            }
        },
        torveld_test::kScriptUsedUp);
    ASSERT_GT(seen.size(), 5u);
    EXPECT_EQ(times.front(), "23:59:59");
    EXPECT_GT(seen.front(), 86399.0f);
    EXPECT_EQ(times.back(), "00:00:00");
    EXPECT_LT(seen.back(), 1.0f);
    // The last tick of the day is 1573039; tick 0 follows it.
    int wraps = 0;
    // Adds 1 wherever the time falls; a clock that jumped back a second time would make it 2.
    for (std::size_t i = 1; i < seen.size(); ++i) wraps += seen[i] < seen[i - 1];
    EXPECT_EQ(wraps, 1);
}

TEST(Random, SameSeedSameSequenceInRange) {
    std::vector<float> a, b;
    torveld_test::RunProgram(
        "",
        [&] {
            SysRandomize(43200.5);
            for (int i = 0; i < 1000; ++i) a.push_back(SysRandom());
            // Seeding again in the same program must restart the sequence, whatever was drawn
            // before.
            SysRandomize(43200.5);
            for (int i = 0; i < 1000; ++i) b.push_back(SysRandom());
            SysEnd(0);
        },
        torveld_test::EndsWith(0));
    // Compares the floats exactly, since the same seed has to give identical values and not just
    // close ones.
    EXPECT_EQ(a, b);
    double sum = 0;
    for (float v : a) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
        sum += v;
    }
    // The seed is fixed, so this mean is the same in every run and cannot fail by chance.
    EXPECT_NEAR(sum / 1000, 0.5, 0.05);
}

// Recorded games replay only while a seed gives the same numbers as when they
// were recorded: the first values of the sequence are pinned, as whole
// multiples of 2^-24.
TEST(Random, FirstValuesOfASeedArePinned) {
    struct SeedCase {
        double seed;
        std::vector<int> first;
    };
    const std::vector<SeedCase> cases = {
        {0.0, {14819496, 7239838, 443485, 16288696, 1784201, 5491615}},
        {7.0, {16513631, 13501041, 14747046, 6100048, 4823612, 6152548}},
        {43200.5, {4186015, 7135856, 12920707, 6304453, 14600824, 4153881}},
    };
    for (const auto& c : cases) {
        std::vector<int> got;
        torveld_test::RunProgram(
            "",
            [&] {
                SysRandomize(c.seed);
                for (std::size_t i = 0; i < c.first.size(); ++i)
                    got.push_back(static_cast<int>(SysRandom() * 16777216.0f));
                SysEnd(0);
            },
            torveld_test::EndsWith(0));
        EXPECT_EQ(got, c.first) << "seed " << c.seed;
    }
}

// Registers left out go in as zero; the result holds the registers as the driver call left them.
MouseRegisters Call(int16_t ax, int16_t bx = 0, int16_t cx = 0, int16_t dx = 0) {
    MouseRegisters r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    return SysMouse(r);
}

TEST(Mouse, ResetAndTheShowHideCounter) {
    MouseRegisters reset;
    std::vector<int> counters;
    torveld_test::RunProgram(
        "",
        [&] {
            Call(kMouseShowPointer);
            reset = Call(kMouseReset);  // hides the pointer again
            // The first entry, -1, is the hidden state straight after the reset, although the
            // pointer was shown before it.
            counters.push_back(platform::M().mouse.show_counter);
            for (SysMouseFunction f : {kMouseShowPointer, kMouseShowPointer, kMouseHidePointer,
                                       kMouseHidePointer, kMouseShowPointer, kMouseShowPointer}) {
                Call(f);
                counters.push_back(platform::M().mouse.show_counter);
            }
            SysEnd(0);
        },
        torveld_test::EndsWith(0));
    EXPECT_EQ(reset.ax, kMouseInstalled);
    // The reset reports the number of mouse buttons in bx.
    EXPECT_EQ(reset.bx, 2);
    // Show never raises the counter above 0; the pointer is visible only at 0.
    EXPECT_EQ(counters, (std::vector<int>{-1, 0, 0, -1, -2, -1, 0}));
}

TEST(Mouse, CountersSinceTheLastQueryAndPositions) {
    MouseRegisters presses, again, releases, position, right;
    torveld_test::RunProgram(
        "mouse 11 5\npress left\nrelease left\nclick 21 3\npress right\nwait 1\n",
        [&] {
            Call(kMouseReset);
            // Idle polls end a tick at every 16th, so 80 of them cover about five ticks.
            for (int i = 0; i < 80; ++i) SysInkey();  // let the script run
            presses = Call(kMouseButtonPresses, kMouseLeftButton);
            // The query before this one cleared the count, so this one finds 0.
            again = Call(kMouseButtonPresses, kMouseLeftButton);
            releases = Call(kMouseButtonReleases, kMouseLeftButton);
            position = Call(kMousePositionAndButtons);
            right = Call(kMouseButtonPresses, kMouseRightButton);
            SysEnd(0);
        },
        torveld_test::EndsWith(0));
    // One press from the press command and one from the click.
    EXPECT_EQ(presses.bx, 2);
    EXPECT_EQ(presses.cx, 160);  // the last press: column 21 is x 160
    // Row 3 is y 16, as (3 - 1) x 8.
    EXPECT_EQ(presses.dx, 16);
    EXPECT_EQ(again.bx, 0);
    EXPECT_EQ(releases.bx, 2);
    EXPECT_EQ(position.cx, 160);
    EXPECT_EQ(position.dx, 16);
    EXPECT_EQ(position.bx, 2);  // the right button is held
    EXPECT_EQ(right.bx, 1);
}

TEST(Mouse, ResetWhileAButtonIsHeld) {
    MouseRegisters held, releases;
    torveld_test::RunProgram(
        "press left\nwait 0.2\nrelease left\nwait 1\n",
        [&] {
            while (Call(kMousePositionAndButtons).bx == 0) SysInkey();
            // Resets between press and release: the button must still read as held, and its later
            // release must still be counted.
            Call(kMouseReset);
            held = Call(kMousePositionAndButtons);
            while (Call(kMousePositionAndButtons).bx != 0) SysInkey();
            releases = Call(kMouseButtonReleases, kMouseLeftButton);
            SysEnd(0);
        },
        torveld_test::EndsWith(0));
    EXPECT_EQ(held.bx, 1);
    EXPECT_EQ(releases.bx, 1);
}

TEST(Mouse, LimitsKeepThePointerInside) {
    platform::Machine m;
    m.mouse.min_x = 80;
    m.mouse.max_x = 160;
    // Aims beyond the right limit; x stops at 160.
    platform::MouseMoveTo(m, 639, 199);
    EXPECT_EQ(m.mouse.x, 160);
    MouseRegisters after;
    torveld_test::RunProgram(
        "mouse 80 25\nwait 1\n",
        [&] {
            Call(kMouseReset);
            Call(kMouseHorizontalLimits, 0, 400, 16);  // reversed order is accepted
            Call(kMouseVerticalLimits, 0, 8, 40);
            for (int i = 0; i < 40; ++i) SysInkey();
            after = Call(kMousePositionAndButtons);
            SysEnd(0);
        },
        torveld_test::EndsWith(0));
    // The script aims at column 80, row 25, which is x 632, y 192. Each stops at the greater of
    // its two limits, in x also although that one was passed first.
    EXPECT_EQ(after.cx, 400);
    EXPECT_EQ(after.dx, 40);
}

}  // namespace
