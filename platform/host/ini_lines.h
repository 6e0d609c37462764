// The line syntax of the settings file: lines ending in LF, CR LF or CR,
// "[section]" headers, "name = value" entries, comments after ";" or "#",
// and names or values in double quotes when they would not read back plain.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::ini {

// A file's lines with their ends ("\n", "\r\n", "\r", or "" at the end).
struct TextLine {
    std::string_view text;
    std::string_view end;
};
std::vector<TextLine> SplitLines(std::string_view text);

// What one line says.
struct LineMeaning {
    enum Kind { kNothing, kSection, kEntry, kBad } kind = kNothing;
    std::string name;  // the section's or the entry's
    std::string value;
    std::string problem;
};
LineMeaning Understand(std::string_view line);

// `s` as a name or value of a line, in quotes when it needs them.
std::string Quoted(std::string_view s);
// Whether `s` can be in a line at all (no line end, no zero byte).
bool IsOneLine(std::string_view s);
// `s` without its blanks (spaces and tabs) at both ends.
std::string_view Trim(std::string_view s);

}  // namespace platform::ini
