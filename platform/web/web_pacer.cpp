/*
 * Grants the program its ticks one by one against the host's clock, and lengthens the sleep once
 * enough ticks pass without a change.
 */
#include "platform/web/web_pacer.h"

#include "platform/machine.h"

namespace platform {

std::uint32_t TickPacer::Lag(std::uint32_t host_tick) const {
    // Adding a day first keeps the unsigned difference from going below zero past midnight.
    return (host_tick + kTicksPerDay - granted_) % kTicksPerDay;
}

void TickPacer::GrantNext(std::uint32_t host_tick) {
    quiet_ticks_ = changed_ ? 0 : quiet_ticks_ + 1;
    changed_ = false;
    granted_ = Lag(host_tick) <= kMostCaughtUpTicks ? (granted_ + 1) % kTicksPerDay : host_tick;
}

int TickPacer::TicksToSleep(bool may_nap) const {
    if (!may_nap || changed_ || quiet_ticks_ < kQuietTicksBeforeNap) return 1;
    return quiet_ticks_ < kQuietTicksBeforeLongNap ? kNapTicks : kLongNapTicks;
}

}  // namespace platform
