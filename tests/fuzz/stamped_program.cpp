// A small program carrying the checksum record (tools/program_stamp.h), for
// the fuzzing programs' start-up self-check: reading the instrumented game
// program on every run would cost more than the run itself.
#include "tools/program_stamp.h"

namespace {
[[gnu::used, gnu::section(".torveld3_stamp")]] const char kStampRecord[torveld3::stamp::kRecordBytes] = {
    'T', 'V', '3', 'S', 'T', 'A', 'M', 'P'};
}  // namespace

int main() { return 0; }
