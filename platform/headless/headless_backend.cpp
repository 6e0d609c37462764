#include "platform/headless/headless_backend.h"

#include <cmath>
#include <cstdio>

#include "platform/harness.h"
#include "platform/host/host_files.h"
#include "platform/host/screenshot.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/mouse.h"
#include "platform/pc/run_aside.h"
#include "platform/pc/runtime.h"
#include "platform/registry.h"

namespace platform {

namespace {
// Saved as every file the program writes: whole or not at all.
bool WriteTextFile(const std::string& path, const std::string& content) {
    std::string error;
    return SaveWholeFile(path, content, error);
}
}  // namespace

HeadlessBackend::HeadlessBackend(std::vector<ScriptCommand> script) : script_(std::move(script)) {
    SetClock(12 * 3600.0);
    if (!script_.empty() && script_.front().op == ScriptOp::kClock) {
        SetClock(script_.front().seconds);
        next_ = 1;
    }
}

void HeadlessBackend::SetClock(double seconds) {
    ticks_ = static_cast<std::uint32_t>(std::floor(seconds * kTicksPerSecond + 1e-6)) % kTicksPerDay;
}

// The middle of the tick keeps the machine's rounding well away from edges.
double HeadlessBackend::Now() { return (ticks_ + 0.5) / kTicksPerSecond; }

// Commands due in a tick run at the program's first idle point after it
// has done that tick's work, and the clock stands still for it; the next
// idle point moves on. So input comes where it comes in the window: in the
// middle of a tick, never ahead of the work that the new tick starts.
void HeadlessBackend::Idle(Machine& machine, double until) {
    (void)until;  // the virtual clock moves in whole ticks
    if (used_up_) throw ProgramEnded{Rt().stopping ? 1 : 0};
    if (!ran_in_tick_ && wait_ticks_ == 0) {
        ran_in_tick_ = true;
        RunDue(machine);
        return;
    }
    ticks_ = (ticks_ + 1) % kTicksPerDay;
    if (wait_ticks_ > 0) --wait_ticks_;
    ran_in_tick_ = false;
}

// The script's waits count ticks from one command to the next, so they
// are the same whether or not the clock was stood meanwhile.
void HeadlessBackend::StandClock() { stood_at_ = ticks_; }

void HeadlessBackend::ResumeClock() { ticks_ = stood_at_; }

void HeadlessBackend::RunDue(Machine& machine) {
    while (wait_ticks_ == 0 && next_ < script_.size()) {
        if (!Execute(machine, script_[next_])) return;
        ++next_;
        key_in_command_ = 0;
    }
    // The program gets one more idle point to act on the last command.
    if (wait_ticks_ == 0 && next_ >= script_.size()) used_up_ = true;
}

void HeadlessBackend::ScriptError(const ScriptCommand& c, const std::string& why) {
    std::fprintf(stderr, "script line %d: %s\n", c.line, why.c_str());
    throw ProgramEnded{2};
}

bool HeadlessBackend::Execute(Machine& machine, const ScriptCommand& c) {
    const auto cellX = [](int column) { return (column - 1) * 8; };
    const auto cellY = [](int row) { return (row - 1) * 8; };
    switch (c.op) {
        case ScriptOp::kClock:
            SetClock(c.seconds);
            return true;
        case ScriptOp::kKey:
        case ScriptOp::kType:
            // Keys wait for room in the buffer, as a typist would.
            while (key_in_command_ < c.KeyCount()) {
                if (!PushKey(machine, c.Key(key_in_command_))) return false;
                ++key_in_command_;
            }
            return true;
        case ScriptOp::kWait:
            wait_ticks_ = static_cast<std::uint64_t>(std::ceil(c.seconds * kTicksPerSecond - 1e-9));
            return true;
        case ScriptOp::kMouse:
            MouseMoveTo(machine, cellX(c.column), cellY(c.row));
            return true;
        case ScriptOp::kPress:
        case ScriptOp::kRelease:
            MouseButtonEvent(machine, c.button ? MouseButton::kRight : MouseButton::kLeft,
                             c.op == ScriptOp::kPress);
            return true;
        case ScriptOp::kClick:
            // The button stays down for one tick, as under a finger: a program
            // that asks for presses and releases in two queries sees both.
            if (key_in_command_ == 0) {
                MouseMoveTo(machine, cellX(c.column), cellY(c.row));
                MouseButtonEvent(machine, MouseButton::kLeft, true);
                key_in_command_ = 1;
                return false;
            }
            MouseButtonEvent(machine, MouseButton::kLeft, false);
            return true;
        case ScriptOp::kShot:
            if (!WriteScreenshot(machine, c.argument)) ScriptError(c, "cannot write " + c.argument);
            return true;
        case ScriptOp::kText:
            if (!WriteTextFile(c.argument, TextDump())) ScriptError(c, "cannot write " + c.argument);
            return true;
        case ScriptOp::kState:
            if (!WriteTextFile(c.argument, StateJson() + "\n")) ScriptError(c, "cannot write " + c.argument);
            return true;
        case ScriptOp::kPoke: {
            std::string error;
            if (!Poke(c.argument, error)) ScriptError(c, error);
            return true;
        }
        case ScriptOp::kButton:
            NoteButtonPressed(c.argument);
            return true;
        case ScriptOp::kQuit:
            throw ProgramEnded{Rt().stopping ? 1 : 0};
    }
    return true;
}

}  // namespace platform
