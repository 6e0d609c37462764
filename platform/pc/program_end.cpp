// The three ways the program ends: its own end, a stop, a failed operation.
#include <cstdio>
#include <string>

#include "platform/harness.h"
#include "platform/pc/call_site.h"
#include "platform/pc/runtime.h"
#include "platform/sys.h"
#include "platform/utf8.h"

namespace platform {
namespace {

// The operation running now, as CallSite marks it.
struct ActiveCall {
    bool active = false;
    const char* function_name = "";  // static text of a source_location
    std::string subject;             // a copy: the message that names it may come after its owner is gone
};
ActiveCall activeCall;

// A failure at `where`, or at the call of the operation that is running.
Failure FailureAt(std::string_view message, std::string_view subject, const std::source_location& where) {
    Failure f{std::string(message), std::string(subject), BareRoutine(where.function_name())};
    if (activeCall.active) {
        f.routine = BareRoutine(activeCall.function_name);
        if (f.subject.empty()) f.subject = activeCall.subject;
    }
    return f;
}

[[noreturn]] void ShowAndWait(const Failure& failure) {
    Runtime& rt = Rt();
    const std::string message = ScreenText(failure);
    std::fprintf(stderr, "%s\n", ErrorStreamText(failure).c_str());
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
    if (m.mode != kTextScreen) return;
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

// Every operation marks itself, hundreds of thousands of times a minute of
// play: the fields are set in place, and the copy's room is kept.
CallSite::CallSite(std::source_location caller, std::string_view subject) : outermost_(!activeCall.active) {
    if (!outermost_) return;
    activeCall.active = true;
    activeCall.function_name = caller.function_name();
    if (!subject.empty()) activeCall.subject.assign(subject);
}

CallSite::~CallSite() {
    if (!outermost_) return;
    activeCall.active = false;
    activeCall.function_name = "";
    if (!activeCall.subject.empty()) activeCall.subject.clear();
}

std::string BareRoutine(std::string_view name) {
    // A lambda, or a local class, names the routine that holds it.
    for (std::string_view local : {"::<lambda", "::(anonymous class)", "::<unnamed"}) {
        if (const auto at = name.find(local); at != std::string_view::npos) name = name.substr(0, at);
    }
    if (const auto with = name.find(" [with "); with != std::string_view::npos) name = name.substr(0, with);
    // Drop the parameter list: the brackets that close last, and what follows them.
    if (const auto close = name.rfind(')'); close != std::string_view::npos) {
        int depth = 0;
        for (std::size_t i = close + 1; i-- > 0;) {
            if (name[i] == ')') ++depth;
            if (name[i] == '(' && --depth == 0) {
                name = name.substr(0, i);
                break;
            }
        }
    }
    // Drop the return type and the namespaces and classes.
    std::size_t start = 0;
    if (const auto space = name.rfind(' '); space != std::string_view::npos) start = space + 1;
    if (const auto scope = name.rfind("::"); scope != std::string_view::npos && scope + 2 > start)
        start = scope + 2;
    return std::string(name.substr(start));
}

std::string ScreenText(const Failure& failure) {
    std::string text = failure.message;
    if (!failure.subject.empty()) text += ": " + failure.subject;
    if (!failure.routine.empty()) text += " in " + failure.routine;
    return text;
}

std::string ErrorStreamText(const Failure& failure) { return ScreenText(failure); }

}  // namespace platform

void SysStop(std::source_location where) { platform::ShowAndWait(platform::FailureAt("STOP", "", where)); }

void SysFail(std::string_view message, std::source_location where) {
    platform::ShowAndWait(platform::FailureAt(message, "", where));
}

void SysFail(std::string_view message, std::string_view subject, std::source_location where) {
    platform::ShowAndWait(platform::FailureAt(message, subject, where));
}

void SysEnd(int status) {
    platform::EchoTextScreen();
    throw platform::ProgramEnded{status};
}
