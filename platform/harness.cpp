// Starting the emulated PC: the port's options, the choice of backend, and
// what tests read from the machine after a headless run.
#include "platform/harness.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/headless/headless_backend.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/screenshot.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/utf8.h"

namespace platform {
namespace {

constexpr const char* kUsage =
    "Usage: torveld3 [options] [DOS command tail]\n"
    "  --headless       run without a window or sound device, on a virtual clock\n"
    "  --script FILE    feed the commands of FILE to the run (needs --headless)\n"
    "  --record FILE    write a script that replays this game\n"
    "  --wav FILE       write the speaker's sound to FILE\n"
    "  --fullscreen     start in fullscreen (Alt+Enter toggles)\n"
    "  --scale N        scale the picture by exactly N\n"
    "  --help           show this text\n"
    "  --version        show the version\n";

// Brackets the program between BeginRun and EndRun. A plain return leaves status 0, ProgramEnded
// brings its own, and any other exception ends the run with false before travelling on to the
// caller.
int RunOn(Backend& backend, const Options& options, const std::function<void()>& program) {
    BeginRun(backend, options.command_tail, options.wav_file);
    int status = 0;
    try {
        program();
    } catch (const ProgramEnded& e) {
        status = e.status;
    } catch (...) {
        EndRun(false);
        throw;
    }
    // A stopped program or a broken script keeps the files as they were.
    EndRun(!Rt().stopping && status != 2);
    return status;
}

// Parses the whole script before the run begins. On a syntax error it prints where and the
// parser's message to stderr and returns nothing, which both callers turn into status 2.
std::optional<std::vector<ScriptCommand>> LoadScript(std::string_view text, const std::string& where) {
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!ParseScript(text, commands, error)) {
        std::fprintf(stderr, "%s %s\n", where.c_str(), error.c_str());
        return std::nullopt;
    }
    return commands;
}

}  // namespace

// Reads left to right and stops at the first bad option, --help or --version, so nothing after
// those is checked. A repeated option keeps its last value.
std::optional<Options> ParseOptions(int argc, char** argv, int& status) {
    Options o;
    status = 0;
    std::string tail;
    // Advances the loop's own i, so the value is not read again as an option. Whatever follows is
    // taken, even text that begins with --; false means argv has run out.
    const auto value = [&](int& i, std::string& out) {
        if (i + 1 >= argc) return false;
        out = argv[++i];
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        bool ok = true;
        if (a == "--headless") o.headless = true;
        else if (a == "--script") ok = value(i, o.script_file);
        else if (a == "--record") ok = value(i, o.record_file);
        else if (a == "--wav") ok = value(i, o.wav_file);
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--scale") {
            std::string n;
            ok = value(i, n);
            if (ok) {
                try {
                    std::size_t used = 0;
                    o.scale = std::stoi(n, &used);
                    // stoi stops at the first character that does not fit, so used must reach the
                    // end: 4x gives 4 with used 1 of 2 and is refused. Text without a number, or
                    // one too large for int, throws and is refused as well.
                    ok = used == n.size() && o.scale >= 1 && o.scale <= 16;
                } catch (const std::exception&) {
                    ok = false;
                }
            }
        } else if (a == "--help") {
            std::fputs(kUsage, stdout);
            return std::nullopt;
        } else if (a == "--version") {
            std::puts("Torveld III 1.1");
            return std::nullopt;
        } else if (a.starts_with("--")) {
            ok = false;
        } else {
            // Words without a leading -- may stand between options. They are joined by one blank
            // each, so GAME --headless 2 leaves GAME 2 as the tail.
            if (!tail.empty()) tail += ' ';
            tail += a;
            continue;
        }
        if (!ok) {
            std::fprintf(stderr, "torveld3: bad option %s\n%s", a.c_str(), kUsage);
            status = 2;
            return std::nullopt;
        }
    }
    // A script runs on the virtual clock only; in a window it would be
    // ignored without a word.
    if (!o.script_file.empty() && !o.headless) {
        std::fprintf(stderr, "torveld3: --script needs --headless\n%s", kUsage);
        status = 2;
        return std::nullopt;
    }
    o.command_tail = tail;
    return o;
}

// Resets first, because the window backend is built on Rt().machine. Returns 2 for a script that
// cannot be read or parsed and 1 when no window backend could be made; in those cases the program
// never starts.
int Run(const Options& options, const std::function<void()>& program) {
    ResetMachine();
    if (options.headless) {
        std::string text;
        if (!options.script_file.empty()) {
            std::ifstream in(options.script_file, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cannot read script %s\n", options.script_file.c_str());
                return 2;
            }
            std::ostringstream s;
            s << in.rdbuf();
            text = s.str();
        }
        auto script = LoadScript(text, options.script_file.empty() ? "script" : options.script_file);
        if (!script) return 2;
        HeadlessBackend backend(std::move(*script));
        return RunOn(backend, options, program);
    }
    auto backend = MakeSdlBackend(options, Rt().machine);
    if (!backend) return 1;
    return RunOn(*backend, options, program);
}

// Resets at the start rather than the end, so what the run left stays readable through TextDump,
// PixelAt and StopMessage.
int RunHeadless(std::string_view script, const std::function<void()>& program,
                std::string_view command_tail) {
    ResetMachine();
    auto commands = LoadScript(script, "script");
    if (!commands) return 2;
    HeadlessBackend backend(std::move(*commands));
    Options options;
    options.headless = true;
    options.command_tail = std::string(command_tail);
    return RunOn(backend, options, program);
}

std::string TextDump() {
    const Machine& m = Rt().machine;
    std::string out;
    const auto& page = m.pages[0];
    for (int r = 0; r < kTextRows; ++r) {
        std::string row;
        for (int c = 0; c < kTextColumns; ++c)
            row += static_cast<char>(page[static_cast<std::size_t>(r * kTextColumns + c)].ch);
        out += Cp437ToUtf8(row);
        out += '\n';
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The second half repeats the grid as attributes, two hex digits a cell with the high four
    // bits first: 30 is written as 1E.
    for (int r = 0; r < kTextRows; ++r) {
        for (int c = 0; c < kTextColumns; ++c) {
            const std::uint8_t a = page[static_cast<std::size_t>(r * kTextColumns + c)].attr;
            out += kHex[a >> 4];
            out += kHex[a & 15];
        }
        out += '\n';
    }
    return out;
}

int ScreenMode() { return Rt().machine.mode; }

// Outside the picture the answer is 0, which a caller cannot tell from a pixel of colour 0.
std::uint8_t PixelAt(int x, int y) {
    const Machine& m = Rt().machine;
    if (m.mode != 0) {
        if (x < 0 || y < 0 || x >= m.width || y >= m.height) return 0;
        return m.pixels[static_cast<std::size_t>(y * m.width + x)];
    }
    Picture picture;
    // In text mode a whole picture is rendered for each call, which adds up when many pixels are
    // asked for. The default BlinkPhase keeps the answer independent of the time.
    RenderPicture(m, BlinkPhase{}, picture);
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return 0;
    return picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
}

bool WriteShot(const std::string& png_path) { return WriteScreenshot(Rt().machine, png_path); }

std::string StopMessage() { return Rt().stop_message; }

}  // namespace platform
