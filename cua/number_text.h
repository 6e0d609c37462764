// Numbers written in settings and help topic lines.
#pragma once

#include <string>

namespace cua {

// The number at the start of text (after blanks): sign, digits, a decimal
// point, an exponent; 0 when the text does not begin with a number.
double TextNumber(const std::string& text);

// To the nearest integer, halves to the even neighbour, within 16 bits.
int RoundNumber(double value);

}  // namespace cua
