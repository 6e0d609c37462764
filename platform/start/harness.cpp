// Starting the emulated PC: the port's options and the choice of backend.
#include "platform/harness.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/headless/headless_backend.h"
#include "platform/host/host_files.h"
#include "platform/identity.h"
#include "platform/pc/runtime.h"
// The host's own backend: the page in the browser build, else the window.
#ifdef __EMSCRIPTEN__
#include "platform/web/web_backend.h"
#define TORVELD_HOST_BACKEND MakeWebBackend
#else
#include "platform/sdl/sdl_backend.h"
#define TORVELD_HOST_BACKEND MakeSdlBackend
#endif

namespace platform {
namespace {

// The options that are not settings, before and after those that are.
constexpr const char* kUsageHead =
    "Usage: torveld3 [options] [DOS command tail]\n"
    "  --headless       run without a window or sound device, on a virtual clock\n"
    "  --script FILE    feed the commands of FILE to the run (needs --headless)\n"
    "  --record FILE    write a script that replays this game\n"
    "  --wav FILE       write the speaker's sound to FILE\n";
constexpr const char* kUsageTail =
    "  --setup          change the settings on the settings screen, then end\n"
    "  --home DIR       keep the files the game writes in DIR (default: the game's\n"
    "                   own folder, or $XDG_DATA_HOME/torveld3 when installed,\n"
    "                   ~/.local/share/torveld3 without XDG_DATA_HOME)\n"
    "  --help           show this text\n"
    "  --version        show the version\n";
constexpr std::size_t kHelpColumn = 19;

// --help's text: the settings' options from their list.
std::string Usage() {
    std::string usage = kUsageHead;
    for (const SettingRow& row : kSettingList) {
        if (row.option == nullptr) continue;
        std::string line = std::string("  ") + row.option + (*row.value ? " " : "") + row.value;
        line.resize(std::max(line.size() + 1, kHelpColumn), ' ');
        std::string help = row.help;
        if (const auto at = help.find("{}"); at != std::string::npos) help.replace(at, 2, ValuesShown(row));
        usage += line + help + "\n";
    }
    return usage + kUsageTail;
}

// A setting's option: `argv[i]` names it, its value (if it takes one)
// follows. False, with `wants` saying what it takes, when it is wrong.
bool TakeSettingOption(const SettingRow& row, int argc, char** argv, int& i, Settings& settings,
                       std::string& wants) {
    wants = WantedValue(row);
    if (std::holds_alternative<bool Settings::*>(row.field)) return SetFromText(row, settings, "true");
    if (i + 1 >= argc) return false;
    return SetFromText(row, settings, argv[++i]);
}

int RunOn(Backend& backend, const Folders& folders, const Options& options,
          const std::function<void()>& program) {
    SetSavesWaitForDisk(!options.headless);
    BeginRun(backend, folders, options.command_tail, options.wav_file);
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
    // Output the options asked for that is not whole fails the run.
    const auto incomplete = [&status](const std::string& file, const char* what) {
        Complain("cannot write %s: the %s is incomplete\n", file.c_str(), what);
        if (status == 0) status = 2;
    };
    if (!EndRun(!Rt().stopping && status != 2)) incomplete(options.wav_file, "sound");
    if (!backend.FinishOutput()) incomplete(options.record_file, "recording");
    backend.RunEnded(status);
    return status;
}

std::optional<std::vector<ScriptCommand>> LoadScript(std::string_view text, const std::string& where) {
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!ParseScript(text, commands, error)) {
        std::fprintf(stderr, "%s %s\n", where.c_str(), error.c_str());
        return std::nullopt;
    }
    return commands;
}

// A script is a regular file that can be read (a folder would read as an
// empty script).
bool ReadScriptFile(const std::string& path, std::string& text) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !std::filesystem::is_regular_file(status) || !in) {
        Complain("cannot read script %s: %s\n", path.c_str(),
                 ec                                          ? ec.message().c_str()
                 : std::filesystem::is_directory(status)     ? "it is a folder"
                 : !std::filesystem::is_regular_file(status) ? "not a regular file"
                                                             : std::strerror(errno));
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Opens an output file of the options for writing, creating it empty.
bool CanWrite(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        Complain("cannot write %s: it is a folder\n", path.c_str());
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) {
        Complain("cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    std::fclose(file);
    return true;
}

// The command line's options over `o`; false when the run should end at
// once (--help, --version, a bad option), `status` then the exit status.
bool TakeArguments(int argc, char** argv, Options& o, int& status) {
    status = 0;
    std::string tail;
    const auto value = [&](int& i, std::string& out) {
        if (i + 1 >= argc) return false;
        out = argv[++i];
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        bool ok = true;
        const int at = i;
        // What the option takes, for the message when its value is wrong.
        std::string wants = "a file";
        const auto setting =
            std::find_if(std::begin(kSettingList), std::end(kSettingList),
                         [&](const SettingRow& row) { return row.option && a == row.option; });
        if (setting != std::end(kSettingList))
            ok = TakeSettingOption(*setting, argc, argv, i, o.settings, wants);
        else if (a == "--headless") o.headless = true;
        else if (a == "--setup") o.setup = true;
        else if (a == "--script") ok = value(i, o.script_file);
        else if (a == "--record") ok = value(i, o.record_file);
        else if (a == "--wav") ok = value(i, o.wav_file);
        else if (a == "--home") {
            wants = "a folder";
            ok = value(i, o.home_dir) && !o.home_dir.empty();
        } else if (a == "--help") {
            std::fputs(Usage().c_str(), stdout);
            return false;
        } else if (a == "--version") {
            const Identity& identity = TheIdentity();
            std::printf("%s %s\n", std::string(identity.name).c_str(), std::string(identity.version).c_str());
            return false;
        } else if (a.starts_with("--")) {
            ok = false;
            wants.clear();
        } else {
            if (!tail.empty()) tail += ' ';
            tail += a;
            continue;
        }
        if (!ok) {
            if (wants.empty()) Complain("unknown option %s\n%s", a.c_str(), Usage().c_str());
            else
                Complain("bad option %s%s%s (it wants %s)\n%s", a.c_str(), i > at ? " " : "",
                         i > at ? argv[i] : "", wants.c_str(), Usage().c_str());
            status = 2;
            return false;
        }
    }
    // A script runs on the virtual clock only; in a window it would be
    // ignored without a word. A recording is of a player in the window.
    const char* alone = !o.script_file.empty() && !o.headless  ? "--script needs --headless"
                        : !o.record_file.empty() && o.headless ? "--record needs the window, not --headless"
                                                               : nullptr;
    if (alone != nullptr) {
        Complain("%s\n%s", alone, Usage().c_str());
        status = 2;
        return false;
    }
    o.command_tail = tail;
    return true;
}

}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, int& status) {
    // The command line alone first: --help, --version and a bad option end
    // the run before any file is read.
    Options o;
    if (!TakeArguments(argc, argv, o, status)) return std::nullopt;
    // Headless runs are the same on every machine: no settings file, unless
    // it is the settings screen's own run. Else the file's values, with the
    // command line over them.
    if (o.headless && !o.setup) return o;
    const std::string file = SettingsPath();
    o = Options{};
    std::error_code ec;
    o.first_start = !file.empty() && !std::filesystem::exists(file, ec) && !ec;
    ApplySettings(ReadSettingsFile(file), file, o);
    TakeArguments(argc, argv, o, status);
    return o;
}

int Run(const Options& options, const std::function<void()>& program) {
    ResetMachine();
    const auto folders = FoldersOfThisRun(options.home_dir);
    if (!folders) return 1;
    // Every file the options name is tried before the run, so that a path
    // that cannot be used ends it at once rather than lose the output.
    for (const std::string* output : {&options.wav_file, &options.record_file}) {
        if (!output->empty() && !CanWrite(*output)) return 2;
    }
    if (options.headless) {
        std::string text;
        if (!options.script_file.empty() && !ReadScriptFile(options.script_file, text)) return 2;
        auto script = LoadScript(text, options.script_file.empty() ? "script" : options.script_file);
        if (!script) return 2;
        HeadlessBackend backend(std::move(*script));
        return RunOn(backend, *folders, options, program);
    }
    auto backend = TORVELD_HOST_BACKEND(options, Rt().machine);
    if (!backend) return 1;
    return RunOn(*backend, *folders, options, program);
}

int RunHeadless(std::string_view script, const std::function<void()>& program, std::string_view commandTail) {
    std::error_code ec;
    const auto here = std::filesystem::current_path(ec);
    return RunHeadlessIn(Folders{here, here}, script, program, commandTail);
}

int RunHeadlessIn(const Folders& folders, std::string_view script, const std::function<void()>& program,
                  std::string_view commandTail) {
    ResetMachine();
    Rt().log_sound = true;
    auto commands = LoadScript(script, "script");
    if (!commands) return 2;
    HeadlessBackend backend(std::move(*commands));
    Options options;
    options.headless = true;
    options.command_tail = std::string(commandTail);
    return RunOn(backend, folders, options, program);
}

}  // namespace platform
