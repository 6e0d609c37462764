#include "cua/argument_error.h"

#include "cua/colours_boxes.h"
#include "cua/message_box.h"
#include "platform/sys.h"

namespace cua {

namespace {

bool reporting = false;

// Cleared again however the box is left (the stop travels as an exception).
struct ReportingScope {
    ReportingScope() { reporting = true; }
    ~ReportingScope() { reporting = false; }
    ReportingScope(const ReportingScope&) = delete;
    ReportingScope& operator=(const ReportingScope&) = delete;
};

}  // namespace

bool ReportingArgumentError() { return reporting; }

void ArgumentError(const std::string& routine, const std::string& reason, std::source_location where) {
    if (reporting) SysStop(where);
    ReportingScope scope;
    ErrorBox(routine + " ERROR", reason, /*helpCode=*/"ERR1", /*textFg=*/kWhite, /*frameFg=*/kYellow,
             /*bg=*/kRed);
    SysStop(where);
}

}  // namespace cua
