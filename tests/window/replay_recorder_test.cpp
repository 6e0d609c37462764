// A recorded script, replayed headless, gives the program each event on
// the tick at which it was recorded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/harness.h"
#include "platform/headless/replay_recorder.h"
#include "platform/headless/script.h"
#include "platform/pc/runtime.h"
#include "platform/sys.h"
#include "tests/support/headless_run.h"

namespace platform {
namespace {

// Events are written with ReplayRecorder, and the file is then either run headless or parsed to
// see what was recorded. In the replay a small program polls keys and mouse and notes each change
// with its tick as a Seen, so the recorded and the seen lists can be compared directly. The
// recorder must be gone before Script reads the file. The last test checks separately that a tick
// turned into a clock time leads back to the same tick.
struct Seen {
    std::uint64_t tick;
    std::string what;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) { return os << s.tick << ":" << s.what; }

class ReplayRecording : public ::testing::Test {
protected:
    // The process number keeps test processes running side by side from writing to the same file.
    std::string path_ =
        (std::filesystem::temp_directory_path() / ("replay_" + std::to_string(::getpid()) + ".txt")).string();
    void TearDown() override { std::filesystem::remove(path_); }
    std::string Script() {
        std::ifstream in(path_);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(ReplayRecording, ReplayDeliversEventsOnTheirTicks) {
    const std::uint32_t start = 500000;  // some time in the morning
    const std::vector<Seen> recorded = {
        {1, "a"},           {1, "b"},        {2, "\r"},          {40, std::string(1, '\0') + "H"},
        {41, "mouse 12 5"}, {41, "press 0"}, {300, "release 0"}, {301, "\x18"},
    };
    {
        // Lives only in this block, so that its file is finished before it is read below.
        ReplayRecorder recorder(path_, start);
        ASSERT_TRUE(recorder.Whole());
        for (const Seen& s : recorded) {
            if (s.what.starts_with("mouse")) recorder.MouseCell(s.tick, 12, 5);
            else if (s.what == "press 0") recorder.Button(s.tick, MouseButton::kLeft, true);
            else if (s.what == "release 0") recorder.Button(s.tick, MouseButton::kLeft, false);
            else recorder.Key(s.tick, s.what);
        }
    }
    EXPECT_TRUE(Script().starts_with("version " + std::to_string(kScriptVersion) + "\n")) << Script();
    std::vector<Seen> seen;
    std::uint32_t startSeen = 0;
    torveld_test::RunProgram(
        Script(),
        [&] {
            // Read before the first key is asked for, while the clock still stands at the script's
            // starting time.
            startSeen = Rt().machine.ticks;
            MouseState last = Rt().machine.mouse;
            // The loop has no way out of its own; the run ends it once the script is used up,
            // which is the ending expected below.
            for (;;) {
                const std::string key = SysInkey();
                const MouseState& now = Rt().machine.mouse;
                // The mouse is kept in pixels and the script in cells of 8 x 8 counted from 1, so
                // x = 88 gives 88 / 8 + 1 = 12. Moves are noted before buttons, which matters on
                // tick 41, where both happen.
                if (now.x != last.x || now.y != last.y)
                    seen.push_back({Rt().elapsed_ticks, "mouse " + std::to_string(now.x / 8 + 1) + " " +
                                                            std::to_string(now.y / 8 + 1)});
                // Comparing the running count rather than the button's state notices a press even
                // if the button is already up again.
                if (now.presses[0] != last.presses[0]) seen.push_back({Rt().elapsed_ticks, "press 0"});
                if (now.releases[0] != last.releases[0]) seen.push_back({Rt().elapsed_ticks, "release 0"});
                last = now;
                if (!key.empty()) seen.push_back({Rt().elapsed_ticks, key});
            }
        },
        torveld_test::kScriptUsedUp);
    EXPECT_EQ(startSeen, start) << Script();
    EXPECT_EQ(seen, recorded) << Script();
}

TEST_F(ReplayRecording, MouseMovesWithinACellAreNotRepeated) {
    {
        ReplayRecorder recorder(path_, 0);
        recorder.MouseCell(5, 3, 4);
        recorder.MouseCell(6, 3, 4);
        recorder.MouseCell(7, 4, 4);
    }
    const std::string script = Script();
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseScript(script, commands, error)) << error;
    int moves = 0;
    // Each comparison adds 1 or 0. The moves on ticks 5 and 7 count, and the one on tick 6 stays
    // in the same cell.
    for (const auto& c : commands) moves += c.op == ScriptOp::kMouse;
    EXPECT_EQ(moves, 2) << script;
}

TEST(ClockOfTick, NamesATimeInsideTheTick) {
    for (std::uint32_t tick : {0u, 1u, 18u, 786520u, kTicksPerDay - 1}) {
        const double seconds = ParseClockTime(ClockOfTick(tick));
        // The small addition keeps a product that falls a hair under a whole number from being cut
        // down to the tick before.
        EXPECT_EQ(static_cast<std::uint32_t>(seconds * kTicksPerSecond + 1e-6), tick) << ClockOfTick(tick);
    }
    // A tick lasts about 0.055 s, so 0.03 lies near its middle and rounding to hundredths cannot
    // push it into a neighbouring tick.
    EXPECT_EQ(ClockOfTick(0), "00:00:00.03");
}

}  // namespace
}  // namespace platform
