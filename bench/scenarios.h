// The headless benchmark's scenarios: the script that plays each one and
// the probes that check, after the run, that the game was in the state the
// scenario names while it was measured.
#pragma once

#include <string>
#include <vector>

namespace bench {

// What a probe's dump must show.
enum class Claim {
    kPlaying,  // a game runs: its job tick came due within the last tick or two
    kDialog,   // the configuration dialog is on the text screen
    kTitle,    // the title screen with its prompts
};

struct Scenario {
    const char* name;
    Claim claim;
    int start_level;
    // Pokes that set the scenario's state at the start of a game, or
    // nullptr; with `new_game_every_s` the game is abandoned and a new one
    // started that often (0: games end by themselves, and the random keys
    // start the next one).
    std::string (*setup)();
    double new_game_every_s;
    // Pokes that keep the state up, each sent as often as it says (none
    // where `pokes` is nullptr).
    struct Keep {
        std::string (*pokes)();
        double every_s;
    };
    Keep keep[2];
    // What else a playing probe must show, or nullptr; the dump is the
    // JSON of the "state" command. Returns an empty string when it holds,
    // else what is wrong.
    std::string (*check)(const std::string& state);
    // Whether the player drops pieces (Right): not into a nearly full well,
    // where the pieces come to rest at once anyway and dropped ones would
    // end the game within a second.
    bool hard_drops = true;
};

const std::vector<Scenario>& Scenarios();

// A probe: the file the run dumps into and the virtual time of day it is
// dumped at.
struct Probe {
    std::string file;
    double time_of_day_s;
};

// The script that plays `scenario` for `seconds` after the start, with
// `probes` dumps spread over that time.
struct ScenarioScript {
    std::string text;
    double virtual_s = 0;  // how long the script runs, the start included
    std::vector<Probe> probes;
};
ScenarioScript MakeScript(const Scenario& scenario, double seconds, int probes);

// Reads the probes' dumps (in the current directory) and tells how many
// show the scenario's claim; the reasons of those that do not go to
// `failures`.
int ProbesThatHold(const Scenario& scenario, const std::vector<Probe>& probes,
                   std::vector<std::string>& failures);

}  // namespace bench
