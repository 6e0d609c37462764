// Splitting a command's text into words at white space, as `>>` into a
// string does, without building a stream for every line.
#pragma once

#include <string_view>

namespace platform {

inline bool IsBlank(char c) {
    if (static_cast<unsigned char>(c) > ' ') return false;  // most characters, at once
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Takes the next word off the front of `rest` (white space before it goes
// too); empty when none is left.
inline std::string_view NextWord(std::string_view& rest) {
    std::size_t from = 0;
    while (from < rest.size() && IsBlank(rest[from])) ++from;
    std::size_t to = from;
    while (to < rest.size() && !IsBlank(rest[to])) ++to;
    const std::string_view word = rest.substr(from, to - from);
    rest.remove_prefix(to);
    return word;
}

}  // namespace platform
