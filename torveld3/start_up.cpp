#include "torveld3/start_up.h"

#include <fstream>
#include <utility>
#include <vector>

#include "platform/sys.h"
#include "tools/program_stamp.h"
#include "torveld3/game_loop.h"
#include "torveld3/state.h"
#include "torveld3/well.h"

namespace torveld3 {

namespace {

std::string& ProgramPath() {
    static std::string path = "/proc/self/exe";
    return path;
}

// Ends the run before anything else happens: the file cannot be trusted.
[[noreturn]] void RefuseToRun(const char* reason) {
    SysPrint("Self-check failed: the program file ", false);
    SysPrint(reason, true);
    SysPrint("Please install a fresh copy of Torveld III.", true);
    SysStop();
}

}  // namespace

void SetProgramFile(std::string path) { ProgramPath() = std::move(path); }
const std::string& ProgramFile() { return ProgramPath(); }

void SelfCheck() {
    std::ifstream in(ProgramFile(), std::ios::binary | std::ios::ate);
    if (!in) RefuseToRun("cannot be read.");
    std::vector<std::uint8_t> file(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size())))
        RefuseToRun("cannot be read.");
    switch (stamp::Check(file)) {
        case stamp::Verdict::kMatches:
            return;
        case stamp::Verdict::kUnstamped:
            RefuseToRun("carries no checksum.");
        case stamp::Verdict::kAltered:
            RefuseToRun("has been altered or damaged.");
    }
}

void StartUp() {
    SysCls();
    SelfCheck();
    SysCls();
    SysPrint("Torveld III Version 1.1", true);
    SysPrint("", true);
    SysPrint("", true);
    G.StartLevel = 1;
    SetKeyStrings();
    FillTargetWords();
    SysRandomize(SysTimer());
}

}  // namespace torveld3
