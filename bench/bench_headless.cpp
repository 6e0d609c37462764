// Headless speed: virtual seconds run per wall second, for a loop that
// polls keys and the clock as the game loop does, and for the game itself
// playing from its start. Usage: bench_headless [VIRTUAL_SECONDS]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_measure.h"
#include "platform/harness.h"
#include "platform/sys.h"
#include "torveld3/program.h"

namespace {

// The game loop's shape: read a key, check the deadlines, act when one
// passes (a tenth of a second job tick, a fall step).
void PollingLoop() {
    float next_job = SysTimer() + 0.1f;
    float next_fall = SysTimer() + 0.3f;
    int x = 0;
    SysSetMode(13);
    for (;;) {
        if (SysInkey() == "x") SysEnd(0);
        const float now = SysTimer();
        if (now >= next_job) next_job = now + 0.1f;
        if (now >= next_fall) {
            next_fall = now + 0.3f;
            SysLine(x, 0, x + 12, 12, 4, LineKind::FilledBox);
            x = (x + 13) % 300;
        }
    }
}

double Measure(const char* what, const std::string& script, double virtual_s, void (*program)()) {
    const double start = bench::WallSeconds();
    const int status = platform::RunHeadless(script, program);
    const double wall = bench::WallSeconds() - start;
    std::printf("%-34s %8.0f virtual s per wall s  (%.0f virtual s in %.3f s, exit %d)\n", what,
                virtual_s / wall, virtual_s, wall, status);
    return virtual_s / wall;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3600.0;
    const std::string wait = "wait " + std::to_string(seconds) + "\n";
    Measure("polling loop", wait, seconds, PollingLoop);

    const auto dir = bench::EnterGameCopy("torveld_bench_headless");
    // The start takes 3 virtual seconds, then the game plays on its own;
    // a Space every half minute starts the next game after a game over.
    std::string script = bench::kStartGameScript;
    for (int i = 0; i < static_cast<int>(seconds / 30); ++i) script += "wait 30\nkey Space\n";
    Measure("game, playing from its start", script, 3.0 + 30.0 * static_cast<int>(seconds / 30),
            torveld3::ProgramMain);
    std::filesystem::current_path(dir.parent_path());
    std::filesystem::remove_all(dir);
    std::printf("%-34s %8.1f MB\n", "peak resident size", bench::PeakRssMegabytes());
    return 0;
}
