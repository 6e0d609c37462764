// Headless speed: virtual seconds run per wall second, for a loop that
// polls keys and the clock as the game loop does, and for the game itself
// in the scenarios below, each for VIRTUAL_SECONDS (one virtual hour by
// default). Usage: bench_headless [VIRTUAL_SECONDS [SCENARIO]]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "platform/harness.h"
#include "platform/sys.h"
#include "torveld3/program.h"

namespace {

// The game loop's shape: read a key, check the deadlines, act when one
// passes (a tenth of a second job tick, a fall step).
void PollingLoop() {
    float nextJob = SysTimer() + 0.1f;
    float nextFall = SysTimer() + 0.3f;
    int x = 0;
    SysSetMode(13);
    for (;;) {
        if (SysInkey() == "x") SysEnd(0);
        const float now = SysTimer();
        if (now >= nextJob) nextJob = now + 0.1f;
        if (now >= nextFall) {
            nextFall = now + 0.3f;
            SysLine(x, 0, x + 12, 12, 4, LineKind::kFilledBox);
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

// Well cells: rows 1..22 along the fall, columns 1..10 across it.
constexpr int kRows = 22, kColumns = 10;
constexpr int kJobEater = 3, kJobRedraw = 1, kRingSize = 256;

std::string Poke(const std::string& what) { return "poke " + what + "\n"; }

std::string PokeJob(int slot, int kind, int x, int y) {
    const std::string s = std::to_string(slot);
    return Poke("Job " + s + " " + std::to_string(kind)) + Poke("JobX " + s + " " + std::to_string(x)) +
           Poke("JobY " + s + " " + std::to_string(y)) +
           Poke("JobGrid " + std::to_string(x) + " " + std::to_string(y) + " " + s);
}

std::string TwentyEaters() {
    std::string s;
    for (int i = 0; i < 20; ++i) s += PokeJob(16 + i, kJobEater, kRows - 3 + i / 5, 1 + i % 5 * 2);
    return s + Poke("EaterCount 20");
}

// Rows 5..22 filled but for the last column: the pieces land at once and
// no row clears.
std::string NearlyFullWell() {
    std::string s;
    for (int x = 5; x <= kRows; ++x) {
        for (int y = 1; y < kColumns; ++y) {
            s += Poke("PlayField " + std::to_string(x) + " " + std::to_string(y) + " " +
                      std::to_string(1 + (x + y) % 9));
        }
    }
    return s;
}

// Every slot of the ring holds a redraw, of a distinct cell where one is left.
std::string FullJobRing() {
    std::string s;
    for (int slot = 0; slot < kRingSize; ++slot) {
        const int cell = slot % (kRows * kColumns);
        s += PokeJob(slot, kJobRedraw, 1 + cell / kColumns, 1 + cell % kColumns);
    }
    return s;
}

struct Scenario {
    const char* name;
    int start_level;
    std::string (*setup)();  // pokes after each game's start, or nullptr
};

const Scenario kScenarios[] = {
    {"level 1", 1, nullptr},
    {"level 50", 50, nullptr},
    {"level 99", 99, nullptr},
    {"20 eaters", 1, TwentyEaters},
    {"a nearly full well", 1, NearlyFullWell},
    {"a full job ring", 1, FullJobRing},
};

// The start takes 3 virtual seconds, then the game plays on its own; a
// Space every half minute starts the next game after a game over, and the
// scenario's state is set again half a second into each game.
void MeasureGame(const Scenario& scenario, double seconds) {
    const std::string setup = scenario.setup ? "wait 0.5\n" + scenario.setup() : "";
    std::string script = "key N\nwait 1\nkey Enter\nwait 2\n" +
                         Poke("StartLevel " + std::to_string(scenario.start_level)) + "key Space\n" + setup;
    double virtual_s = 3.0 + (scenario.setup ? 0.5 : 0.0);
    for (int i = 0; i < static_cast<int>(seconds / 30); ++i) {
        script += "wait 30\nkey Space\n" + setup;
        virtual_s += 30.0 + (scenario.setup ? 0.5 : 0.0);
    }
    Measure((std::string("game, ") + scenario.name).c_str(), script, virtual_s, torveld3::ProgramMain);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3600.0;
    const std::string only = argc > 2 ? argv[2] : "";
    if (only.empty()) Measure("polling loop", "wait " + std::to_string(seconds) + "\n", seconds, PollingLoop);

    const auto dir = bench::EnterGameCopy("torveld_bench_headless");
    for (const auto& scenario : kScenarios) {
        if (only.empty() || only == scenario.name) MeasureGame(scenario, seconds);
    }
    std::filesystem::current_path(dir.parent_path());
    std::filesystem::remove_all(dir);
    std::printf("%-34s %8.1f MB\n", "peak resident size", bench::PeakRssMegabytes());
    return 0;
}
