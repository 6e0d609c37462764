// The three ways the program ends: its own end, a stop, a failed operation.
#include <cstdio>
#include <string>

#include "platform/harness.h"
#include "platform/runtime.h"
#include "platform/sys.h"
#include "platform/utf8.h"

namespace platform {
namespace {

std::string Place(const std::source_location& where) {
    std::string file = where.file_name();
    if (const auto slash = file.find_last_of("/\\"); slash != std::string::npos) file.erase(0, slash + 1);
    return file + " line " + std::to_string(where.line());
}

[[noreturn]] void ShowAndWait(const std::string& message) {
    Runtime& rt = Rt();
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    if (!rt.stop_message.empty()) rt.stop_message += "; then ";
    rt.stop_message += message;
    // A failure while the message waits ends at once.
    if (rt.stopping || !rt.backend) throw ProgramEnded{1};
    rt.stopping = true;
    Machine& m = rt.machine;
    if (m.cursor_column != 1 || rt.wrap_pending) SysPrint("", true);
    SysPrint(message, true);
    SysPrint("", true);
    SysPrint("Hit any key to return to system", false);
    // Keys typed before the stop do not dismiss it.
    m.keys.clear();
    while (SysInkey().empty()) {}
    throw ProgramEnded{1};
}

// On DOS the text a program leaves on the screen stays readable at the
// prompt after it ends (the command-line help, say). The window closes, so
// the rows up to the cursor go to standard output instead.
void EchoTextScreen() {
    const Machine& m = Rt().machine;
    if (m.mode != 0) return;
    std::string out;
    std::size_t kept = 0;  // length of out up to the last row with text
    for (int row = 1; row <= m.cursor_row && row <= kTextRows; ++row) {
        std::string line;
        for (int column = 1; column <= kTextColumns; ++column)
            line += static_cast<char>(m.pages[0][(row - 1) * kTextColumns + (column - 1)].ch);
        line.erase(line.find_last_not_of(std::string_view(" \0", 2)) + 1);
        out += Cp437ToUtf8(line) + "\n";
        if (!line.empty()) kept = out.size();
    }
    out.resize(kept);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

}  // namespace
}  // namespace platform

void SysStop(std::source_location where) { platform::ShowAndWait("STOP in " + platform::Place(where)); }

void SysFail(std::string_view message, std::source_location where) {
    platform::ShowAndWait(std::string(message) + " in " + platform::Place(where));
}

void SysEnd(int status) {
    platform::EchoTextScreen();
    throw platform::ProgramEnded{status};
}
