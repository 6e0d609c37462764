// The time of day in BIOS ticks, and the random number generator.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/pc/runtime.h"
#include "platform/sys.h"

namespace platform {
namespace {
// The generator: SplitMix64 over a 64-bit state. Each number advances the
// state by the golden-ratio constant and mixes it; the top 24 bits make a
// float in [0, 1) exactly. SysRandomize sets the state from the seed's bits,
// so a seed always gives the same sequence.
std::uint64_t randomState = 0;

std::uint64_t NextRandom() {
    std::uint64_t z = (randomState += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
}  // namespace

std::uint64_t RandomState() { return randomState; }

void SetRandomState(std::uint64_t state) { randomState = state; }

namespace {
// The time of day in whole seconds, as SysTime shows it.
long SecondOfDay(std::uint32_t ticks) { return static_cast<long>(std::floor(ticks / kTicksPerSecond)); }
}  // namespace

int TicksToNextSecond(std::uint32_t ticks) {
    const long second = SecondOfDay(ticks);
    int ahead = 1;
    // The day's last tick is followed by midnight's, second 0.
    while (ticks + ahead < kTicksPerDay && SecondOfDay(ticks + ahead) == second) ++ahead;
    return ahead;
}
}  // namespace platform

float SysTimer() {
    using namespace platform;
    UpdateClock();
    NotePoll();
    Rt().clock_read = ClockRead::kTicks;
    // Seconds with hundredths, as the DOS clock reports them; the program
    // asks many times a tick.
    static std::uint32_t shownTicks = 0;
    static float shown = 0;
    const std::uint32_t ticks = M().ticks;
    if (ticks != shownTicks || shown == 0) {
        const double seconds = ticks / kTicksPerSecond;
        shown = static_cast<float>(std::floor(seconds * 100.0 + 0.5) / 100.0);
        shownTicks = ticks;
    }
    return shown;
}

std::string SysTime() {
    using namespace platform;
    UpdateClock();
    NotePoll();
    Runtime& rt = Rt();
    rt.clock_read = std::max(rt.clock_read, ClockRead::kSeconds);
    const long total = SecondOfDay(M().ticks);
    // A waiting dialog asks many times a tick; the text changes once a second.
    static long shownTotal = -1;
    static char text[16];
    if (total != shownTotal) {
        std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", total / 3600 % 24, total / 60 % 60, total % 60);
        shownTotal = total;
    }
    return text;
}

float SysRandom() {
    platform::NoteWork();
    return static_cast<float>(platform::NextRandom() >> 40) / 16777216.0f;
}

void SysRandomize(double seed) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &seed, sizeof bits);
    platform::randomState = bits;
}
