/*
 * Counts ticks in a row without an unforeseen change and turns that count, with the most read of
 * the clock meanwhile, into how long the host may sleep. Changes are noted first; GrantNext then
 * judges the granted tick before moving on.
 */
#include "platform/present/tick_pacer.h"

#include <algorithm>

#include "platform/pc/machine.h"

namespace platform {

std::uint32_t TickPacer::Lag(std::uint32_t hostTick) const {
    // The day is added first so the unsigned difference cannot wrap at midnight: host 2 with
    // kTicksPerDay - 1 granted gives 3.
    return (hostTick + kTicksPerDay - granted_) % kTicksPerDay;
}

void TickPacer::GrantNext(std::uint32_t hostTick, ClockRead read) {
    if (changed_ && !Foreseen(read)) {
        quiet_ticks_ = 0;
        read_ = ClockRead::kNothing;  // what a change's own tick read went into the change
    } else {
        ++quiet_ticks_;
        read_ = std::max(read_, read);
    }
    changed_ = input_ = false;
    granted_ = Lag(hostTick) <= kMostCaughtUpTicks ? (granted_ + 1) % kTicksPerDay : hostTick;
}

bool TickPacer::Foreseen(ClockRead read) const {
    // Holds only if the tick before the granted one was the last of its second.
    return changed_ && !input_ && std::max(read_, read) <= ClockRead::kSeconds &&
           TicksToNextSecond((granted_ + kTicksPerDay - 1) % kTicksPerDay) == 1;
}

int TickPacer::TicksToSleep(bool mayNap, ClockRead read) const {
    if (!mayNap || (changed_ && !Foreseen(read)) || quiet_ticks_ < kQuietTicksBeforeNap) return 1;
    const ClockRead seen = std::max(read_, read);
    // From 2 quiet ticks the nap is 2; from 18 it is 4 if ticks were read, otherwise 9.
    const int ticks = quiet_ticks_ < kQuietTicksBeforeLongNap ? kNapTicks
                      : seen == ClockRead::kTicks             ? kLongNapTicks
                                                              : kLongestNapTicks;
    return seen == ClockRead::kSeconds ? std::min(ticks, TicksToNextSecond(granted_)) : ticks;
}

int TickPacer::TicksToSleepBefore(int ticksToChange, ClockRead read) const {
    return std::clamp(ticksToChange, 1, TicksToSleep(true, read));
}

}  // namespace platform
