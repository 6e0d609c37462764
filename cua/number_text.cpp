/*
 * Reads a leading number leniently and rounds numbers into the 16-bit range. TextNumber first
 * finds the longest valid prefix by hand, then lets strtod convert just that piece.
 */
#include "cua/number_text.h"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace cua {

double TextNumber(const std::string& text) {
    std::size_t i = 0;
    auto digit = [&](std::size_t k) {
        return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]));
    };
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // At least one digit is required on either side of the point, so "-." yields 0 while ".5" is
    // accepted.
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
        // The exponent counts only if a digit follows: "5E+" is read as 5.
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (digit(k)) {
            while (digit(k)) ++k;
            i = k;
        }
    }
    std::string number = text.substr(start, i - start);
    // strtod knows no D exponent, so "1D3" becomes "1E3".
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
