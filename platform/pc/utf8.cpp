/*
 * Converts text between code page 437 and UTF-8: bytes go through a table to code points and are
 * then encoded, while the way back decodes each sequence and stops at the first character it
 * cannot use.
 */
#include "platform/utf8.h"

#include "platform/cp437.h"

namespace platform {

// Writes at most three bytes, so `c` must be below 0x10000; U+2588 becomes E2 96 88.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Cp437ToUtf8(std::string_view bytes) {
    std::string out;
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        AppendUtf8(out, b == 0 ? U' ' : kCp437ToUnicode[b]);
    }
    return out;
}

// Appends to `out`; on failure the characters converted before the bad one stay in it.
bool Utf8ToCp437(std::string_view s, std::string& out) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t c = 0;
        std::size_t n = 1;
        if (b < 0x80) c = b;
        else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1Fu;
            n = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0Fu;
            n = 3;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07u;
            n = 4;
        } else return false;
        if (i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        i += n;
        const int byte = c < 0x80 ? static_cast<int>(c) : UnicodeToCp437(c);
        // A tab, a newline or another control character fails the whole string.
        if (byte < 32) return false;
        out += static_cast<char>(byte);
    }
    return true;
}

}  // namespace platform
