// The one way tests run a program in-process: a headless run that fails the
// current test, with the message the program showed, when the run ends other
// than the test expects. Assertions inside the program only run when the
// program gets there, so a routine that stops the program must fail here.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <source_location>
#include <string>
#include <string_view>

#include "platform/harness.h"

namespace torveld_test {

// How a run is meant to end.
enum class Ending {
    kReturns,       // the program comes back by itself (status 0)
    kScriptUsedUp,  // status 0: the script runs out, whether or not the program came back
    kEnds,          // SysEnd with `status`
    kStops,         // SysStop or SysFail (status 1, a message on the screen)
    kScriptError,   // the script is refused (status 2)
};

struct Expected {
    Ending ending = Ending::kReturns;
    int status = 0;  // for kEnds
};

inline constexpr Expected kReturns{};
inline constexpr Expected kScriptUsedUp{Ending::kScriptUsedUp, 0};
inline constexpr Expected kStops{Ending::kStops, 1};
inline constexpr Expected kScriptError{Ending::kScriptError, 2};
inline constexpr Expected EndsWith(int status) { return {Ending::kEnds, status}; }

// How a run did end.
struct RunEnd {
    int status = 0;
    bool returned = false;     // the program came back by itself
    std::string stop_message;  // what a stop or failure showed
};

inline std::ostream& operator<<(std::ostream& out, const RunEnd& end) {
    if (!end.stop_message.empty()) return out << "the program stopped: \"" << end.stop_message << "\"";
    if (end.returned) return out << "the program came back (status " << end.status << ")";
    if (end.status == 2) return out << "the script was refused (status 2)";
    if (end.status == 0) return out << "the script ran out (or SysEnd(0) came) before the program came back";
    return out << "the program ended with status " << end.status;
}

inline bool Matches(const RunEnd& end, Expected expected) {
    const bool stopped = !end.stop_message.empty();
    switch (expected.ending) {
        case Ending::kReturns:
            return end.returned && end.status == 0;
        case Ending::kScriptUsedUp:
            return !stopped && end.status == 0;
        case Ending::kEnds:
            return !stopped && !end.returned && end.status == expected.status;
        case Ending::kStops:
            return stopped && end.status == 1;
        case Ending::kScriptError:
            return end.status == 2;
    }
    return false;
}

inline const char* Describe(Expected expected) {
    switch (expected.ending) {
        case Ending::kReturns:
            return "the program to come back";
        case Ending::kScriptUsedUp:
            return "the script to run out";
        case Ending::kEnds:
            return "the program to end";
        case Ending::kStops:
            return "the program to stop";
        case Ending::kScriptError:
            return "the script to be refused";
    }
    return "";
}

// Adds a failure at `where`, the test's own line, naming how the run ended
// unless it ended as `expected`.
inline void CheckEnd(const RunEnd& end, Expected expected, std::source_location where) {
    if (Matches(end, expected)) return;
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "expected " << Describe(expected)
        << (expected.ending == Ending::kEnds ? " with status " + std::to_string(expected.status)
                                             : std::string())
        << ", but " << end;
}

// Runs `program` headless on `script` (and the DOS command tail `tail`);
// the test fails unless the run ends as `expected`. Returns the exit status.
inline int RunProgram(std::string_view script, const std::function<void()>& program,
                      Expected expected = kReturns, std::string_view tail = "",
                      std::source_location where = std::source_location::current()) {
    RunEnd end;
    end.status = platform::RunHeadless(
        script,
        [&] {
            program();
            end.returned = true;
        },
        tail);
    end.stop_message = platform::StopMessage();
    CheckEnd(end, expected, where);
    return end.status;
}

// The same with the port's own options (a script file, --wav, ...), as
// main() runs the program.
inline int RunProgram(const platform::Options& options, const std::function<void()>& program,
                      Expected expected = kReturns,
                      std::source_location where = std::source_location::current()) {
    RunEnd end;
    end.status = platform::Run(options, [&] {
        program();
        end.returned = true;
    });
    end.stop_message = platform::StopMessage();
    CheckEnd(end, expected, where);
    return end.status;
}

}  // namespace torveld_test
