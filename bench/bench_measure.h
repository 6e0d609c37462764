// What the benchmarks read about their own process, and the game's run
// directory.
#pragma once

#include <filesystem>
#include <string>

namespace bench {

// CPU seconds (the time on a CPU of all its threads) the process has used,
// from /proc.
double ProcessCpuSeconds();
// The same for the X server of $DISPLAY (an Xvfb of the benchmark's own, so
// all its work is drawing for us); 0 when none is found.
double XServerCpuSeconds();
// Peak resident set size in megabytes, from /proc.
double PeakRssMegabytes();
// Wall clock, seconds since some fixed point.
double WallSeconds();

// A fresh copy of the built game directory to run in; the current
// directory moves there, and the game's self-check reads the copy's
// program file (this benchmark is not that file).
std::filesystem::path EnterGameCopy(const std::string& name);

// The keys that bring the game from its start to play: not on a diskette,
// the configuration dialog confirmed, the title screen's "play".
constexpr const char* kStartGameScript =
    "key N\n"
    "wait 1\n"
    "key Enter\n"
    "wait 2\n"
    "key Space\n";

}  // namespace bench
