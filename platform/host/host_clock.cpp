/*
 * Turns the host's clock into seconds of the local day, pins such a time inside a granted tick,
 * and measures gaps across midnight.
 */
#include "platform/host/host_clock.h"

#include <chrono>
#include <ctime>

#include "platform/pc/runtime.h"

namespace platform {

double LocalSecondsOfDay() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto whole = std::chrono::system_clock::from_time_t(t);
    const double fraction = std::chrono::duration<double>(now - whole).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

double HeldAtGrantedTick(double now, std::uint32_t grantedTick) {
    if (TickOfDay(now) == grantedTick) return now;
    // Just short of the next tick: a granted tick of 100 gives 100.999 ticks, in seconds.
    return (grantedTick + 0.999) / kTicksPerSecond;
}

double SecondsUntil(double until, double now) {
    double r = until - now;
    if (r > kSecondsPerDay / 2) r -= kSecondsPerDay;
    // From 86390 until 10 is -86380, which becomes 20 seconds ahead.
    if (r < -kSecondsPerDay / 2) r += kSecondsPerDay;
    return r;
}

}  // namespace platform
