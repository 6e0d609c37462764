#include "platform/present/tick_pacer.h"

#include <algorithm>

#include "platform/pc/machine.h"

namespace platform {

std::uint32_t TickPacer::Lag(std::uint32_t hostTick) const {
    return (hostTick + kTicksPerDay - granted_) % kTicksPerDay;
}

void TickPacer::GrantNext(std::uint32_t hostTick, ClockRead read) {
    quiet_ticks_ = changed_ ? 0 : quiet_ticks_ + 1;
    // What a change's own tick read went into the change.
    read_ = changed_ ? ClockRead::kNothing : std::max(read_, read);
    changed_ = false;
    granted_ = Lag(hostTick) <= kMostCaughtUpTicks ? (granted_ + 1) % kTicksPerDay : hostTick;
}

int TickPacer::TicksToSleep(bool mayNap) const {
    if (!mayNap || changed_ || quiet_ticks_ < kQuietTicksBeforeNap) return 1;
    const int ticks = quiet_ticks_ < kQuietTicksBeforeLongNap ? kNapTicks
                      : read_ == ClockRead::kTicks            ? kLongNapTicks
                                                              : kLongestNapTicks;
    return read_ == ClockRead::kSeconds ? std::min(ticks, TicksToNextSecond(granted_)) : ticks;
}

int TickPacer::TicksToSleepBefore(int ticksToChange) const {
    return std::clamp(ticksToChange, 1, TicksToSleep(true));
}

}  // namespace platform
