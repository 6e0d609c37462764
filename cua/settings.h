// Preparing the toolkit and changing its settings.
#pragma once

#include <string>

namespace cua {

// Must run before any other toolkit routine: help file and help key, empty
// queues, box style 1, an 80 x 25 screen unless a wider one was set, the key table.
void CUAInit(const std::string& helpFile, const std::string& helpKey);

// One setting "KEYWORD value": POINTDEVICETYPE NONE|MOUSE, SCREENMODE TEXT|EGA,
// SCREENXMAX n, SCREENYMAX n, FILLCHAR code, BOXSTYLE 1|2|3. The text is
// upper-cased in place; a bad value shows "Set ERROR" and stops the program.
void Set(std::string& setting);
void Set(const std::string& setting);

}  // namespace cua
