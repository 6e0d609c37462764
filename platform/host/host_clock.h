// The host's time of day, for the backends that run on the host's clock
// (the window and the page).
#pragma once

#include <cstdint>

namespace platform {

constexpr double kSecondsPerDay = 86400.0;

// Seconds since local midnight now, to the microsecond.
double LocalSecondsOfDay();

// The host's time `now`, held at the end of `grantedTick` once the host
// has passed it: the program sees a new tick only at an idle point, as in
// a replay, even when its work runs past the tick.
double HeldAtGrantedTick(double now, std::uint32_t grantedTick);

// Seconds from `now` until `until`, both times of day, across midnight.
double SecondsUntil(double until, double now);

}  // namespace platform
