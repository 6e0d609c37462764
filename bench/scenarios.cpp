#include "scenarios.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string_view>

namespace bench {
namespace {

constexpr double kTicksPerSecond = 1193182.0 / 65536.0;
constexpr double kStartOfDay_s = 12 * 3600.0;  // a headless run's clock starts at noon

// Well cells: rows 1..22 along the fall, columns 1..10 across it.
constexpr int kRows = 22, kColumns = 10;
constexpr int kJobRedraw = 1, kJobEater = 3, kRingSize = 256;

std::string Poke(const std::string& what) { return "poke " + what + "\n"; }

std::string PokeJob(int slot, int kind, int x, int y) {
    const std::string s = std::to_string(slot);
    return Poke("Job " + s + " " + std::to_string(kind)) + Poke("JobX " + s + " " + std::to_string(x)) +
           Poke("JobY " + s + " " + std::to_string(y)) +
           Poke("JobGrid " + std::to_string(x) + " " + std::to_string(y) + " " + s);
}

// Twenty eaters in the lower rows; eaters move on by themselves and lay
// eggs while there are fewer than twenty.
std::string TwentyEaters() {
    std::string s;
    for (int i = 0; i < 20; ++i) s += PokeJob(16 + i, kJobEater, kRows - 3 + i / 5, 1 + i % 5 * 2);
    return s + Poke("EaterCount 20");
}

// Rows 5..22 filled but for the last column: the pieces land at once. The
// rows above are emptied again (not on the screen) every few seconds, before
// the pieces fill them, so that the game goes on.
std::string NearlyFullWell() {
    std::string s = Poke("PlayField 1..4 1.." + std::to_string(kColumns) + " 0");
    s += "poke PlayField 5..";
    s += std::to_string(kRows);
    s += " 1..";
    s += std::to_string(kColumns - 1);
    for (int x = 5; x <= kRows; ++x) {
        for (int y = 1; y < kColumns; ++y) {
            s += ' ';
            s += std::to_string(1 + (x + y) % 9);
        }
    }
    return s + '\n';
}

// Every slot of the ring holds a redraw, of a distinct cell where one is
// left; the game's own jobs find no room.
std::string FullJobRing() {
    std::string s;
    for (int slot = 0; slot < kRingSize; ++slot) {
        const int cell = slot % (kRows * kColumns);
        s += PokeJob(slot, kJobRedraw, 1 + cell / kColumns, 1 + cell % kColumns);
    }
    return s;
}

// The rows above a nearly full well emptied (not on the screen) before the
// pieces that land there fill them, so that the game goes on: a piece that
// comes to rest there ends the game as soon as the next one, entering at
// row 0, overlaps it.
std::string RoomAboveTheWell() { return Poke("PlayField 0..4 1.." + std::to_string(kColumns) + " 0"); }

// A redraw runs once and leaves its slot free: the ring is filled again
// (the cells stay in the slots).
std::string RefillJobRing() { return Poke("Job 0.." + std::to_string(kRingSize - 1) + " 1"); }

// --- Reading a dump of the "state" command -------------------------------

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the value of the top-level member `name` starts, or npos.
std::size_t ValueAt(const std::string& json, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const auto at = json.find(key);
    return at == std::string::npos ? at : at + key.size();
}

double Number(const std::string& json, const std::string& name) {
    const auto at = ValueAt(json, name);
    return at == std::string::npos ? NAN : std::strtod(json.c_str() + at, nullptr);
}

// A table as its bounds and its values in row-major order.
struct TableDump {
    std::vector<int> lo, hi;
    std::vector<int> values;
    int At(int i, int j) const {
        const auto k = static_cast<std::size_t>((i - lo[0]) * (hi[1] - lo[1] + 1) + (j - lo[1]));
        return k < values.size() ? values[k] : -1;
    }
    int At(int i) const {
        const auto k = static_cast<std::size_t>(i - lo[0]);
        return k < values.size() ? values[k] : -1;
    }
};

// The numbers from `at` to the bracket that closes the one at `at`.
std::vector<int> NumbersInBrackets(const std::string& json, std::size_t at) {
    std::vector<int> out;
    int depth = 0;
    for (std::size_t i = at; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '[') ++depth;
        if (c == ']' && --depth == 0) break;
        if (c == '-' || (c >= '0' && c <= '9')) {
            char* end = nullptr;
            out.push_back(static_cast<int>(std::strtol(json.c_str() + i, &end, 10)));
            i = static_cast<std::size_t>(end - json.c_str()) - 1;
        }
    }
    return out;
}

TableDump Table(const std::string& json, const std::string& name) {
    TableDump t;
    const auto at = ValueAt(json, name);
    if (at == std::string::npos) return t;
    const auto bounds = NumbersInBrackets(json, json.find('[', at));
    for (std::size_t i = 0; i + 1 < bounds.size(); i += 2) {
        t.lo.push_back(bounds[i]);
        t.hi.push_back(bounds[i + 1]);
    }
    const auto values = json.find("\"values\":", at);
    if (values != std::string::npos) t.values = NumbersInBrackets(json, json.find('[', values));
    return t;
}

int CountIn(const TableDump& t, int from, int to, bool (*counts)(int)) {
    int n = 0;
    for (int i = from; i <= to; ++i) n += counts(t.At(i)) ? 1 : 0;
    return n;
}

std::string CheckEaters(const std::string& state) {
    const int n = CountIn(Table(state, "Job"), 0, kRingSize - 1, [](int j) { return j == kJobEater; });
    return n >= 15 ? "" : std::to_string(n) + " eaters in the job ring";
}

std::string CheckWell(const std::string& state) {
    const TableDump field = Table(state, "PlayField");
    int n = 0;
    for (int x = 5; x <= kRows; ++x) {
        for (int y = 1; y < kColumns; ++y) n += field.At(x, y) > 0 ? 1 : 0;
    }
    return n >= 140 ? "" : std::to_string(n) + " of rows 5..22's 162 cells filled";
}

std::string CheckRing(const std::string& state) {
    const int n = CountIn(Table(state, "Job"), 0, kRingSize - 1, [](int j) { return j > 0; });
    return n >= 200 ? "" : std::to_string(n) + " of the 256 job slots taken";
}

// A row of screen cells shows `text` from cell `x` on, each character as
// its tile.
bool ShowsText(const TableDump& shadow, const TableDump& charTile, const std::string& text, int x, int y) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int tile = charTile.At(static_cast<unsigned char>(text[i]));
        if (shadow.At(x + static_cast<int>(i), y) != tile) return false;
    }
    return true;
}

std::string CheckProbe(const Scenario& scenario, const Probe& probe) {
    if (scenario.claim == Claim::kDialog) {
        const std::string text = ReadFile(probe.file);
        if (text.empty()) return "no dump";
        return text.find(" Torveld3  Configuration ") != std::string::npos ? "" : "no configuration dialog";
    }
    const std::string state = ReadFile(probe.file);
    if (state.empty()) return "no dump";
    if (scenario.claim == Claim::kTitle) {
        const TableDump shadow = Table(state, "ScreenShadow"), charTile = Table(state, "CharTile");
        const bool title = ShowsText(shadow, charTile, "TORVELD III", 7, 0) &&
                           ShowsText(shadow, charTile, "HIT SPACE BAR TO PLAY", 1, 14);
        return title ? "" : "not the title screen with its prompts";
    }
    // The piece loop sets the job deadline a tenth of a second ahead each
    // time it passes; on the game-over panel, the title or in a pause it
    // stands still. The clock shows hundredths.
    const double now = std::floor(probe.time_of_day_s * 100.0 + 0.5) / 100.0;
    const double ahead = Number(state, "JobDeadline") - now;
    if (!(ahead > -0.015 && ahead < 0.115)) {
        char why[96];
        std::snprintf(why, sizeof why, "no game running (the job deadline %.2f s from the clock)", ahead);
        return why;
    }
    return scenario.check ? scenario.check(state) : "";
}

// --- Writing the script ---------------------------------------------------

class ScriptWriter {
public:
    // The program's start-up passes one tick before the first command runs.
    ScriptWriter() : tick_(std::floor(kStartOfDay_s * kTicksPerSecond + 1e-6) + 1) {}

    void Line(const std::string& line) { text_ += line + "\n"; }
    void Text(const std::string& lines) { text_ += lines; }
    // Whole ticks, so that the probes know the clock exactly.
    void WaitTicks(int ticks) {
        char line[48];
        std::snprintf(line, sizeof line, "wait %.6f", (ticks - 0.5) / kTicksPerSecond);
        Line(line);
        tick_ += ticks;
        waited_ticks_ += ticks;
    }
    void Wait(double seconds) { WaitTicks(static_cast<int>(std::ceil(seconds * kTicksPerSecond))); }
    double Now() const { return tick_ / kTicksPerSecond; }
    double Waited() const { return waited_ticks_ / kTicksPerSecond; }
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
    double tick_;
    int waited_ticks_ = 0;
};

// A player who presses a key every one to eight ticks: moves and turns
// most, a hard drop or a step back now and then, the preview and the
// reserve seldom. Enter turns the piece in play, ends the game-over panel
// and the name entry and starts the next game at the title screen, where
// Space, another turn in play, starts it too; without Enter (`restarts`
// false) a game that ends waits on its panel. Without drops, Down instead.
const char* RandomKey(std::mt19937& random, bool restarts, bool drops) {
    static const char* const kKeys[] = {"Up",   "Up",  "Up",  "Down",  "Down",  "Down",  "Space", "Space",
                                        "Left", "End", "Ins", "Right", "Enter", "Enter", "Enter", "Enter"};
    constexpr auto kWithoutEnter = std::size(kKeys) - 4;
    const std::string_view key = kKeys[random() % (restarts ? std::size(kKeys) : kWithoutEnter)];
    return !drops && key == "Right" ? "Down" : key.data();
}

// From any screen of a game to a new game: Enter ends the game-over panel
// (in play it turns the piece); Ctrl+R abandons a game in play; at the
// title screen Enter ends the name entry or shows the prompts, and Enter or
// Space starts the game (the one left over turns the piece).
void StartNewGame(ScriptWriter& w) {
    for (const char* key : {"Enter", "Ctrl+R", "Enter", "Space"}) {
        w.Line(std::string("key ") + key);
        w.Wait(0.3);
    }
}

}  // namespace

const std::vector<Scenario>& Scenarios() {
    static const std::vector<Scenario> scenarios = {
        {"level 1", Claim::kPlaying, 1, nullptr, 0, {}, nullptr},
        {"level 50", Claim::kPlaying, 50, nullptr, 0, {}, nullptr},
        {"level 99", Claim::kPlaying, 99, nullptr, 0, {}, nullptr},
        {"20 eaters", Claim::kPlaying, 1, TwentyEaters, 60, {}, CheckEaters},
        {"a nearly full well",
         Claim::kPlaying,
         1,
         nullptr,
         0,
         {{NearlyFullWell, 5}, {RoomAboveTheWell, 1}},
         CheckWell,
         false},
        {"a full job ring", Claim::kPlaying, 1, FullJobRing, 0, {{RefillJobRing, 5}}, CheckRing},
        {"the dialog", Claim::kDialog, 1, nullptr, 0, {}, nullptr},
        {"the title", Claim::kTitle, 1, nullptr, 0, {}, nullptr},
    };
    return scenarios;
}

ScenarioScript MakeScript(const Scenario& scenario, double seconds, int probes) {
    ScriptWriter w;
    ScenarioScript out;
    // Not on a diskette; then the configuration dialog (there is no
    // configuration file), confirmed; the title screen's first key shows
    // its prompts, the next one starts the game.
    w.Line("key N");
    if (scenario.claim != Claim::kDialog) {
        w.Wait(1);
        w.Line("key Enter");
        w.Wait(2);
        w.Text(Poke("StartLevel " + std::to_string(scenario.start_level)));
        w.Line("key Space");
        w.WaitTicks(1);
        if (scenario.claim == Claim::kPlaying) w.Line("key Space");
    }
    const auto& keep = scenario.keep;
    if (scenario.setup || keep[0].pokes) {
        w.Wait(0.5);
        if (scenario.setup) w.Text(scenario.setup());
        for (const auto& k : keep) {
            if (k.pokes) w.Text(k.pokes());
        }
    }
    const double start = w.Waited();
    const bool plays = scenario.claim == Claim::kPlaying;
    const auto every = [&](double period) { return period > 0 ? start + period : INFINITY; };
    double nextGame = every(scenario.new_game_every_s);
    double nextKeep[] = {every(keep[0].every_s), every(keep[1].every_s)};
    std::mt19937 random(20261221);  // the same keys in every run
    int probe = 0;
    while (w.Waited() < start + seconds) {
        const double nextProbe = start + seconds * (probe + 0.5) / probes;
        if (probe < probes && w.Waited() >= nextProbe) {
            const bool text = scenario.claim == Claim::kDialog;
            const std::string file = "probe-" + std::to_string(probe) + (text ? ".txt" : ".json");
            w.Line((text ? "text " : "state ") + file);
            out.probes.push_back({file, w.Now()});
            ++probe;
        } else if (w.Waited() >= nextGame) {
            StartNewGame(w);
            w.Text(scenario.setup());
            nextGame += scenario.new_game_every_s;
        } else if (w.Waited() >= nextKeep[0] || w.Waited() >= nextKeep[1]) {
            const int k = w.Waited() >= nextKeep[0] ? 0 : 1;
            w.Text(keep[k].pokes());
            nextKeep[k] += keep[k].every_s;
        } else if (plays) {
            w.WaitTicks(1 + static_cast<int>(random() % 8));
            w.Line(std::string("key ") +
                   RandomKey(random, scenario.new_game_every_s == 0, scenario.hard_drops));
        } else {
            w.Wait(std::min(seconds / probes, start + seconds - w.Waited()));
        }
    }
    out.virtual_s = w.Waited();
    out.text = w.Take();
    return out;
}

int ProbesThatHold(const Scenario& scenario, const std::vector<Probe>& probes,
                   std::vector<std::string>& failures) {
    int holding = 0;
    for (const auto& p : probes) {
        const std::string why = CheckProbe(scenario, p);
        if (why.empty()) {
            ++holding;
        } else {
            char at[64];
            std::snprintf(at, sizeof at, "%s at %.0f s: ", p.file.c_str(), p.time_of_day_s - kStartOfDay_s);
            failures.push_back(at + why);
        }
    }
    return holding;
}

}  // namespace bench
