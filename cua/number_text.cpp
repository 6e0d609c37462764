#include "cua/number_text.h"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace cua {

namespace {

// Blanks, tabs and line feeds count for nothing anywhere in a number.
std::string WithoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') out += c;
    return out;
}

// The digits after "&H" (hexadecimal), "&O" or a lone "&" (octal), from
// `text` with the "&" taken off. Up to four hexadecimal digits make a 16-bit
// integer, up to eight a 32-bit one, so "&HFFFF" is -1; more than fit
// there read as too large.
double RadixNumber(const std::string& text) {
    std::size_t i = 0;
    int base = 8;
    if (i < text.size() && (text[i] == 'H' || text[i] == 'h')) {
        base = 16;
        ++i;
    } else if (i < text.size() && (text[i] == 'O' || text[i] == 'o')) {
        ++i;
    }
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        int digit = 0;
        if (std::isdigit(c)) digit = c - '0';
        else if (base == 16 && std::isxdigit(c)) digit = std::toupper(c) - 'A' + 10;
        else break;
        if (digit >= base) break;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFu) return HUGE_VAL;
    }
    if (value <= 0xFFFFu) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

double TextNumber(const std::string& original) {
    const std::string text = WithoutBlanks(original);
    if (!text.empty() && text[0] == '&') return RadixNumber(text.substr(1));
    std::size_t i = 0;
    auto digit = [&](std::size_t k) {
        return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]));
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool any = false;
    while (digit(i)) {
        ++i;
        any = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (digit(i)) {
            ++i;
            any = true;
        }
    }
    if (!any) return 0.0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (digit(k)) {
            while (digit(k)) ++k;
            i = k;
        }
    }
    std::string number = text.substr(0, i);
    for (char& c : number)
        if (c == 'D' || c == 'd') c = 'E';
    return std::strtod(number.c_str(), nullptr);
}

int RoundNumber(double value) {
    const double r = std::nearbyint(value);
    if (!(r >= -32768.0)) return -32768;  // also NaN
    if (r > 32767.0) return 32767;
    return static_cast<int>(r);
}

}  // namespace cua
