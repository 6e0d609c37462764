// Headless speed: virtual seconds run per wall second, for a loop that
// polls keys and the clock as the game loop does, and for the game itself
// in the scenarios of scenarios.cpp, each for VIRTUAL_SECONDS (one virtual
// hour by default). Each run dumps the game's state at a few points and
// fails unless the dumps show the state the scenario names.
// Usage: bench_headless [VIRTUAL_SECONDS [SCENARIO]]
//        bench_headless --script VIRTUAL_SECONDS SCENARIO   (prints the script)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "platform/harness.h"
#include "platform/sys.h"
#include "scenarios.h"
#include "torveld3/program.h"

namespace {

// The share of the probes that must show the scenario. Random keys end
// games, and the next one starts a second or three later: at level 99,
// whose games last some twenty seconds, a probe may well fall between two.
constexpr double kLeastHolding = 0.6;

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

void MeasurePollingLoop(double seconds) {
    const double start = bench::WallSeconds();
    const int status = platform::RunHeadless("wait " + std::to_string(seconds) + "\n", PollingLoop);
    const double wall = bench::WallSeconds() - start;
    std::printf("%-34s %8.0f virtual s per wall s  (%.0f virtual s in %.3f s, exit %d)\n", "polling loop",
                seconds / wall, seconds, wall, status);
}

int ProbesFor(double seconds) { return std::max(3, static_cast<int>(seconds / 300)); }

// Runs one scenario in a fresh copy of the game directory; false when the
// run did not end as scripted or its probes did not show the scenario.
bool MeasureGame(const bench::Scenario& scenario, double seconds) {
    const auto script = bench::MakeScript(scenario, seconds, ProbesFor(seconds));
    const auto dir = bench::EnterGameCopy("torveld_bench_headless");
    std::filesystem::remove("TORVELD3.CFG");
    const double start = bench::WallSeconds();
    const int status = platform::RunHeadless(script.text, torveld3::ProgramMain);
    const double wall = bench::WallSeconds() - start;
    std::vector<std::string> failures;
    const int holding = bench::ProbesThatHold(scenario, script.probes, failures);
    const auto probes = static_cast<int>(script.probes.size());
    const bool held = holding >= kLeastHolding * probes;
    std::printf(
        "%-34s %8.0f virtual s per wall s  (%.0f virtual s in %.3f s, exit %d, as claimed at %d of %d "
        "probes)\n",
        (std::string("game, ") + scenario.name).c_str(), script.virtual_s / wall, script.virtual_s, wall,
        status, holding, probes);
    for (const auto& f : failures) std::printf("    %s\n", f.c_str());
    if (!held)
        std::printf("    FAILED: fewer than %.0f %% of the probes show %s\n", kLeastHolding * 100,
                    scenario.name);
    std::filesystem::current_path(dir.parent_path());
    std::filesystem::remove_all(dir);
    return status == 0 && held;
}

const bench::Scenario* Find(const std::string& name) {
    for (const auto& s : bench::Scenarios()) {
        if (name == s.name) return &s;
    }
    std::fprintf(stderr, "no scenario named \"%s\"; there are:", name.c_str());
    for (const auto& s : bench::Scenarios()) std::fprintf(stderr, " \"%s\"", s.name);
    std::fprintf(stderr, "\n");
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--script") {
        const auto* scenario = Find(argv[3]);
        if (!scenario) return 2;
        const double seconds = std::atof(argv[2]);
        std::fputs(bench::MakeScript(*scenario, seconds, ProbesFor(seconds)).text.c_str(), stdout);
        return 0;
    }
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3600.0;
    const std::string only = argc > 2 ? argv[2] : "";
    if (!only.empty() && !Find(only)) return 2;
    if (only.empty()) MeasurePollingLoop(seconds);
    bool allHeld = true;
    for (const auto& scenario : bench::Scenarios()) {
        if (only.empty() || only == scenario.name) allHeld = MeasureGame(scenario, seconds) && allHeld;
    }
    std::printf("%-34s %8.1f MB\n", "peak resident size", bench::PeakRssMegabytes());
    return allHeld ? 0 : 1;
}
