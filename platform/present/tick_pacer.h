// How a backend on the host's clock (the page, the window) hands the
// program its clock ticks. The program polls the clock every tick, so every
// tick must reach it; but while its ticks change nothing the player can see
// or hear, the host need not wake for each one.
//
// The rule: after kQuietTicksBeforeNap ticks in a row that changed neither
// the picture, nor the sound, nor a file, and brought no input, the host
// sleeps kNapTicks ticks at a time instead of one, and after a second of
// such ticks kLongNapTicks; never past a tick at which the picture changes
// by the clock alone (a blink). A program that read nothing of the clock in
// those ticks waits for input alone: it sleeps kLongestNapTicks at a time.
// One that read only the time of day in seconds wakes at the tick at which
// that turns, when what it shows of it changes, and naps like the one that
// read nothing in between: what it changes then is no change that ends the
// naps. On waking it runs the program through each
// tick it slept over, one at a time and in order (as the headless backend's
// virtual clock does), before it takes any input: the program sees every
// tick value, in order, and input in the tick it arrived in. An input event
// ends a nap at once, and any change returns the host to one wake a tick. A
// change made in a tick the host slept over is shown when it wakes: at most
// one tick (55 ms) later than it would have been while things change now
// and then, at most three (165 ms) after a second in which nothing changed
// at all, when there is nothing to be late against; a program that does
// not look at the clock changes nothing by itself. Lag the host did not
// choose (a hidden tab the browser wakes once a second, a stalled machine)
// is caught up tick by tick as well, up to kMostCaughtUpTicks; beyond that
// the clock jumps to the host's tick.
#pragma once

#include <cstdint>

#include "platform/pc/runtime.h"

namespace platform {

class TickPacer {
public:
    static constexpr int kQuietTicksBeforeNap = 2;
    static constexpr int kNapTicks = 2;
    static constexpr int kQuietTicksBeforeLongNap = 18;  // about a second
    static constexpr int kLongNapTicks = 4;
    // Half a second: well inside what is caught up tick by tick, should the
    // host wake late.
    static constexpr int kLongestNapTicks = 9;
    static constexpr std::uint32_t kMostCaughtUpTicks = 19;  // a second

    explicit TickPacer(std::uint32_t hostTick) : granted_(hostTick) {}

    // The tick the program may see.
    std::uint32_t Granted() const { return granted_; }
    // Ticks the host's clock is ahead of the granted one.
    std::uint32_t Lag(std::uint32_t hostTick) const;

    // The granted tick changed something the player sees or hears, or
    // brought input.
    void NoteChange() { changed_ = true; }
    // The same for input, which a host that tells it apart notes here.
    void NoteInput() { changed_ = input_ = true; }

    // Grants the next tick, as the host's clock has passed the granted one:
    // the one after it, or the host's own when the lag is too long. `read`:
    // what the program read of the clock in the granted tick; a host that
    // does not know takes it for the ticks.
    void GrantNext(std::uint32_t hostTick, ClockRead read = ClockRead::kTicks);

    // The ticks the host may sleep past the granted one before it wakes
    // the program: 1, or kNapTicks (kLongNapTicks, kLongestNapTicks) once
    // the program has been quiet for a while (a second) and `mayNap`
    // (nothing on the screen changes by the clock alone). `read`: what the
    // program has read of the clock in the granted tick.
    int TicksToSleep(bool mayNap, ClockRead read = ClockRead::kTicks) const;
    // The same, waking by `ticksToChange` at the latest: the ticks from the
    // granted one to the next at which the picture changes by the clock
    // alone.
    int TicksToSleepBefore(int ticksToChange, ClockRead read = ClockRead::kTicks) const;

private:
    // The granted tick's change is one a program that reads the clock in
    // seconds alone makes as the second turns, not input.
    bool Foreseen(ClockRead read) const;

    std::uint32_t granted_;
    bool changed_ = true;
    bool input_ = false;
    int quiet_ticks_ = 0;
    ClockRead read_ = ClockRead::kTicks;  // the most read of the clock in the quiet ticks
};

}  // namespace platform
