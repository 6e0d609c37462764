// The toolkit's one way of refusing a wrong argument: an error box titled
// with the routine's name, then the program stops.
#pragma once

#include <source_location>
#include <string>

namespace cua {

// ErrorBox(routine + " ERROR", reason, "ERR1", 15, 14, 4), then SysStop.
// A wrong argument met while such a box is up stops at once, so that a
// fault inside the error box cannot report itself without end.
[[noreturn]] void ArgumentError(const std::string& routine, const std::string& reason,
                                std::source_location where = std::source_location::current());

// True while ArgumentError's box is on the screen.
bool ReportingArgumentError();

}  // namespace cua
