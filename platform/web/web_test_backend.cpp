// The tests' page: with a script in its address (?script=...) the program
// runs the script on the headless machine's virtual clock, with the picture
// on the canvas; without one it plays as the players' page does. Only the
// tests' build of the page has this (scripts/web.sh builds the players'
// page without it), so that no link can drive a player's game.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/pc/runtime.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_host.h"
#include "platform/web/web_presenter.h"
#include "platform/web/web_saves.h"

// The script of the page's address, malloc'ed, or null.
// clang-format off
EM_JS(char*, torveld_script, (), {
    const script = new URLSearchParams(location.search).get('script');
    if (script === null) return 0;
    const size = lengthBytesUTF8(script) + 1;
    const text = _malloc(size);
    stringToUTF8(script, text, size);
    return text;
});
// clang-format on

namespace platform {

namespace {

// The page lets the browser in after this many virtual ticks.
constexpr int kScriptTicksPerYield = 32;

class ScriptedWebBackend final : public Backend {
public:
    ScriptedWebBackend(std::vector<ScriptCommand> script, const Settings& settings)
        : headless_(std::move(script)), presenter_(settings) {}

    double Now() override { return headless_.Now(); }

    void Idle(Machine& machine, double until) override {
        presenter_.AtIdle(machine);
        if (++ticks_since_yield_ >= kScriptTicksPerYield) {
            ticks_since_yield_ = 0;
            if (presenter_.Needed(machine)) presenter_.Present(machine);
            torveld_wait(0, 0);
        }
        headless_.Idle(machine, until);
    }

    void FileCommitted(const std::filesystem::path& file) override { KeepInBrowser(file); }

    // The status of the run, a broken script's 2 among them.
    void RunEnded(int status) override {
        presenter_.Present(Rt().machine);
        if (presenter_.ShowedUndone()) presenter_.Present(Rt().machine);  // the picture as it is, last
        torveld_program_ended(status);
    }

private:
    HeadlessBackend headless_;
    Presenter presenter_;
    int ticks_since_yield_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeWebBackend(const Options& options, Machine& machine) {
    (void)machine;
    char* text = torveld_script();
    if (text == nullptr) return MakePlayingWebBackend(options);
    const std::string script(text);
    std::free(text);
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!ParseScript(script, commands, error)) {
        std::fprintf(stderr, "script %s\n", error.c_str());
        torveld_program_ended(2);
        return nullptr;
    }
    RestoreSaves(options.kept_files, std::filesystem::current_path());
    return std::make_unique<ScriptedWebBackend>(std::move(commands), options.settings);
}

}  // namespace platform
