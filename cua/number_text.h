// Numbers written in settings and help topic lines.
#pragma once

#include <string>

namespace cua {

// The number at the start of text: sign, digits, a decimal point, an
// exponent, or "&H" and hexadecimal digits, "&O" or "&" and octal ones;
// blanks, tabs and line feeds are skipped anywhere in it (" 1 2" is 12).
// 0 when the text does not begin with a number.
double TextNumber(const std::string& text);

// To the nearest integer, halves to the even neighbour; a number beyond 16
// bits gives the nearest 16-bit one.
int RoundNumber(double value);

}  // namespace cua
