// Numbers as settings and help topic lines write them, read as the PC reads
// a number, and rounded into 16 bits.
#include <gtest/gtest.h>

#include <string>

#include "cua/number_text.h"

namespace {

TEST(TextNumber, ReadsAsThePcReadsANumber) {
    const struct {
        std::string text;
        int value;
    } cases[] = {
        {"12", 12},
        {" 1 2", 12},  // blanks, tabs and line feeds inside count for nothing
        {"1\t2", 12},
        {"1\n2", 12},
        {"\t \n7", 7},
        {"- 5", -5},
        {"+ 1 2 . 7", 13},
        {"1 E 2", 100},
        {"1D2", 100},
        {"1e", 1},  // an exponent without digits is no exponent
        {"12X3", 12},
        {"1\r2", 1},  // a carriage return ends it
        {"65.6", 66},
        {"2.5", 2},  // halves to the even neighbour
        {"3.5", 4},
        {".5", 0},
        {"&H50", 80},
        {"&h1f", 31},
        {"&H 5 0", 80},
        {"&O17", 15},
        {"&o17", 15},
        {"&17", 15},  // a lone & is octal
        {"&18", 1},
        {"&8", 0},
        {"&", 0},
        {"&H", 0},
        {"&HG", 0},
        {"&H7FFF", 32767},
        {"&HFFFF", -1},  // four hexadecimal digits are a 16-bit integer
        {"&H8000", -32768},
        {"&O177777", -1},
        {"&H10000", 32767},  // beyond: 32 bits, then the nearest 16-bit number
        {"&HFFFFFFFF", -1},
        {"&H80000000", -32768},
        {"&H123456789", 32767},
        {"-&H10", 0},
        {"99999", 32767},
        {"-99999", -32768},
        {"1E400", 32767},
        {"X", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cua::RoundNumber(cua::TextNumber(c.text)), c.value) << '"' << c.text << '"';
}

}  // namespace
