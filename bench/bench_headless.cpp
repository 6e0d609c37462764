// Headless speed: virtual seconds run per wall second, for a loop that
// polls keys and the clock as the game loop does, and for the game itself
// in the scenarios of scenarios.cpp, each for VIRTUAL_SECONDS (one virtual
// hour by default), RUNS times (5 by default: the median and the range are
// printed). Each run dumps the game's state at a few points and fails
// unless the dumps show the state the scenario names.
// Usage: bench_headless [VIRTUAL_SECONDS [SCENARIO|all [RUNS]]]
//        bench_headless --script VIRTUAL_SECONDS SCENARIO   (prints the script)
#include <algorithm>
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
// Runs of each scenario: a virtual hour takes some tens of milliseconds,
// which the machine's other work moves by tens of per cent.
constexpr int kRuns = 5;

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

// One run of a scenario's script in a fresh copy of the game directory:
// its wall time, its exit status and how many of its probes held.
struct Run {
    double wall_s = 0;
    int status = 0;
    int holding = 0;
    std::vector<std::string> failures;
};

Run RunOnce(const bench::Scenario& scenario, const bench::ScenarioScript& script) {
    const auto dir = bench::EnterGameCopy("torveld_bench_headless");
    std::filesystem::remove("TORVELD3.CFG");
    Run run;
    const double start = bench::WallSeconds();
    run.status = platform::RunHeadless(script.text, torveld3::ProgramMain);
    run.wall_s = bench::WallSeconds() - start;
    run.holding = bench::ProbesThatHold(scenario, script.probes, run.failures);
    std::filesystem::current_path(dir.parent_path());
    std::filesystem::remove_all(dir);
    return run;
}

// Runs one scenario `runs` times and prints the median speed with the range;
// false when a run did not end as scripted or its probes did not show the
// scenario.
bool MeasureGame(const bench::Scenario& scenario, double seconds, int runs) {
    const auto script = bench::MakeScript(scenario, seconds, ProbesFor(seconds));
    std::vector<Run> done;
    for (int i = 0; i < runs; ++i) done.push_back(RunOnce(scenario, script));
    const auto probes = static_cast<int>(script.probes.size());
    // The worst run tells: the one with the fewest probes held, else any
    // that failed.
    const Run* worst = &done.front();
    for (const Run& r : done) {
        if (r.holding < worst->holding || (r.holding == worst->holding && r.status != 0)) worst = &r;
    }
    std::vector<double> speeds;
    for (const Run& r : done) speeds.push_back(script.virtual_s / r.wall_s);
    std::sort(speeds.begin(), speeds.end());
    const double median = speeds[speeds.size() / 2];
    std::string spread;
    if (runs > 1) {
        char range[96];
        std::snprintf(range, sizeof range, "median of %d runs, %.0f - %.0f; ", runs, speeds.front(),
                      speeds.back());
        spread = range;
    }
    std::printf(
        "%-34s %8.0f virtual s per wall s  (%.0f virtual s in %.3f s, %sexit %d, as claimed at %d of %d "
        "probes)\n",
        (std::string("game, ") + scenario.name).c_str(), median, script.virtual_s, script.virtual_s / median,
        spread.c_str(), worst->status, worst->holding, probes);
    for (const auto& f : worst->failures) std::printf("    %s\n", f.c_str());
    const bool held = worst->holding >= kLeastHolding * probes;
    if (!held)
        std::printf("    FAILED: fewer than %.0f %% of the probes show %s\n", kLeastHolding * 100,
                    scenario.name);
    return worst->status == 0 && held;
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
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : kRuns;
    if (!only.empty() && only != "all" && !Find(only)) return 2;
    const bool all = only.empty() || only == "all";
    if (all) MeasurePollingLoop(seconds);
    bool allHeld = true;
    for (const auto& scenario : bench::Scenarios()) {
        if (all || only == scenario.name) allHeld = MeasureGame(scenario, seconds, runs) && allHeld;
    }
    std::printf("%-34s %8.1f MB\n", "peak resident size", bench::PeakRssMegabytes());
    return allHeld ? 0 : 1;
}
