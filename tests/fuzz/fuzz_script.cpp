// The script language of headless runs: the input is the script of a run of
// the whole game. Scripts that would run longer than a few minutes of the
// machine's time, or write files outside the run's folder or over its data,
// are left out: they are allowed, but no finding.
#include <algorithm>
#include <filesystem>

#include "fuzz_game.h"
#include "platform/headless/script.h"

namespace {

constexpr double kLongestRun = 300;  // seconds of the machine's clock

bool Harmless(const std::vector<platform::ScriptCommand>& commands) {
    double waited = 0;
    for (const auto& c : commands) {
        if (c.op == platform::ScriptOp::kWait) waited += c.seconds;
        const bool writes = c.op == platform::ScriptOp::kShot || c.op == platform::ScriptOp::kText ||
                            c.op == platform::ScriptOp::kState;
        if (writes && (c.argument.find('/') != std::string::npos || std::filesystem::exists(c.argument)))
            return false;
    }
    return waited <= kLongestRun;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script = fuzz::AsText(data, size);
    fuzz::PrepareFolder({{"TORVELD3.CFG", fuzz::kVgaConfig}});
    std::vector<platform::ScriptCommand> commands;
    std::string error;
    if (platform::ParseScript(script, commands, error) && !Harmless(commands)) return -1;
    fuzz::RunGame(script);
    return 0;
}
