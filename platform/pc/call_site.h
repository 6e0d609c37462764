// Where a failure is reported: while an operation of sys.h runs, the
// program's routine that called it and what the operation works on (a file
// name, say). A failure inside the platform then names these rather than a
// line of platform/. Platform-internal.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace platform {

// Marks the running operation; the outermost one tells (an operation that
// calls another keeps its own caller).
class CallSite {
public:
    explicit CallSite(std::source_location caller, std::string_view subject = {});
    ~CallSite();
    CallSite(const CallSite&) = delete;
    CallSite& operator=(const CallSite&) = delete;

private:
    bool outermost_;
};

// What a failure reports.
struct Failure {
    std::string message;  // the DOS message: "File not found"
    std::string subject;  // what failed: "SHAPES.DAT", "PlayField(23, 4)"; may be empty
    std::string routine;  // the program's routine: "LoadShapes"
};

// The bare routine name of a source_location::function_name():
// "void torveld3::LoadShapes()" -> "LoadShapes"; a lambda names the routine
// it is written in.
std::string BareRoutine(std::string_view functionName);

// "File not found: SHAPES.DAT in LoadShapes", where the DOS message stands.
std::string ScreenText(const Failure& failure);
// The report on standard error.
std::string ErrorStreamText(const Failure& failure);

}  // namespace platform
