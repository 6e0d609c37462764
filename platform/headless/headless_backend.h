// The machine without a window: a virtual clock that moves one tick at each
// idle point, and a script that brings keys, mouse events and checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/pc/backend.h"

namespace platform {

class HeadlessBackend final : public Backend {
public:
    // A leading clock command of the script sets the start time; otherwise
    // the day starts at 12:00:00.
    explicit HeadlessBackend(std::vector<ScriptCommand> script);

    double Now() override;
    void Idle(Machine& machine, double until) override;
    void StandClock() override;
    void ResumeClock() override;

private:
    // Carries out commands until one must wait for later idle points.
    void RunDue(Machine& machine);
    // One command; false when it has to wait (a full keyboard buffer).
    bool Execute(Machine& machine, const ScriptCommand& c);
    [[noreturn]] void ScriptError(const ScriptCommand& c, const std::string& why);
    void SetClock(double seconds);

    std::vector<ScriptCommand> script_;
    std::size_t next_ = 0;
    std::size_t key_in_command_ = 0;  // keys typed (or click stage) of the current command
    std::uint32_t ticks_ = 0;         // time of day
    std::uint64_t wait_ticks_ = 0;    // still to pass before the next command
    bool used_up_ = false;
    // The commands of this tick have had their turn. The run's first tick
    // counts as done: commands start in the tick after it.
    bool ran_in_tick_ = true;
    std::uint32_t stood_at_ = 0;  // the time of day StandClock found
};

}  // namespace platform
