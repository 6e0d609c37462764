// The state that scripts read and the values they set.
#include <gtest/gtest.h>

#include "platform/registry.h"

namespace {

// Checks the registry that lets scripts see program variables by name: StateJson reads them all as
// one JSON object and Poke sets one from a line of text. Poke writes through to the registered
// variables, which are locals of each test here. The registry is shared by the whole process, so
// Registry clears it before and after each test, and no entry outlives its variable.
class Registry : public testing::Test {
protected:
    void SetUp() override { platform::ClearRegistry(); }
    void TearDown() override { platform::ClearRegistry(); }
};

TEST_F(Registry, StateNestsRecordsAndListsTables) {
    int32_t score = 1500;
    float interval = 0.3f;
    // 8Eh is the letter U+00C4 in code page 437; the JSON must carry it as Unicode.
    std::string word = "T\x8Eo";
    int16_t shape = 3, pieceX = -1;
    // The bounds are first and last row, then first and last column: 0..2 by 1..2. Elements not
    // set read as 0.
    platform::Table2<int16_t, 0, 2, 1, 2> field;
    field(2, 1) = 62;
    platform::Table1<int16_t, 1, 3> row;
    row(3) = 9;
    platform::RegisterScalar("Score", score);
    platform::RegisterScalar("FallInterval", interval);
    platform::RegisterScalar("Word", word);
    platform::RegisterScalar("CurrentPiece.shape", shape);
    platform::RegisterScalar("CurrentPiece.x", pieceX);
    platform::RegisterTable("PlayField", field);
    platform::RegisterTable("Row", row);
    // Members come in the order of registration, and the two dotted names share one nested object.
    // Tables are listed row by row, so field(2, 1) opens the third row.
    EXPECT_EQ(platform::StateJson(),
              "{\"Score\":1500,\"FallInterval\":0.3,\"Word\":\"T\u00C4o\","
              "\"CurrentPiece\":{\"shape\":3,\"x\":-1},"
              "\"PlayField\":{\"bounds\":[[0,2],[1,2]],\"values\":[[0,0],[0,0],[62,0]]},"
              "\"Row\":{\"bounds\":[[1,3]],\"values\":[0,0,9]}}");
}

TEST_F(Registry, PokeSetsValuesAndRefusesWhatDoesNotFit) {
    int32_t score = 0;
    std::string name;
    int16_t shape = 0;
    platform::Table2<int16_t, 0, 22, 1, 10> field;
    platform::RegisterScalar("Score", score);
    platform::RegisterScalar("Name", name);
    platform::RegisterScalar("CurrentPiece.shape", shape);
    platform::RegisterTable("PlayField", field);
    std::string error;
    EXPECT_TRUE(platform::Poke("Score 1000", error)) << error;
    EXPECT_TRUE(platform::Poke("PlayField 10 5 3", error)) << error;
    EXPECT_TRUE(platform::Poke("CurrentPiece.shape 6.5", error)) << error;  // half to even
    EXPECT_TRUE(platform::Poke("Name Ann Lee", error)) << error;
    EXPECT_EQ(score, 1000);
    EXPECT_EQ(field(10, 5), 3);
    EXPECT_EQ(shape, 6);
    EXPECT_EQ(name, "Ann Lee");
    const char* refused[] = {"Nothing 1",
                             "Score",
                             "Score abc",
                             "PlayField 10 3",
                             "PlayField 23 1 3",
                             "PlayField 1 0 3",
                             "PlayField x 1 3",
                             "PlayField 99999999999 1 3",  // beyond int: not read as 0
                             "",
                             "Score 3000000000",
                             "PlayField 10 5 40000",
                             "PlayField 10 5 -32769"};
    for (const char* r : refused) {
        error.clear();
        EXPECT_FALSE(platform::Poke(r, error)) << r;
        EXPECT_FALSE(error.empty()) << r;
    }
    EXPECT_EQ(score, 1000);
    EXPECT_EQ(field(10, 5), 3);  // a value that does not fit is not wrapped in
    EXPECT_EQ(field(0, 1), 0);
}

// A range of indices sets a block of a table: one value for every cell, or
// one for each, the last index the fastest; what is refused sets nothing.
TEST_F(Registry, PokeSetsRangesOfCells) {
    platform::Table2<int16_t, 0, 3, 1, 3> field;
    std::string name;
    platform::RegisterTable("PlayField", field);
    platform::RegisterScalar("Name", name);
    const auto rows = [&] {
        std::string out;
        for (int x = 0; x <= 3; ++x) {
            for (int y = 1; y <= 3; ++y)
                out += std::to_string(field(x, y)) + (y < 3 ? " " : x < 3 ? "|" : "");
        }
        return out;
    };
    struct Case {
        const char* poke;
        const char* rows;  // after the poke, from a cleared table
    };
    const Case taken[] = {
        {"PlayField 1..2 1..3 7", "0 0 0|7 7 7|7 7 7|0 0 0"},
        {"PlayField 0..1 2..3 1 2 3 4", "0 1 2|0 3 4|0 0 0|0 0 0"},
        {"PlayField 3 1..3 5 6 7", "0 0 0|0 0 0|0 0 0|5 6 7"},
        {"PlayField 2..2 3 9", "0 0 0|0 0 0|0 0 9|0 0 0"},
        {"PlayField 0..3 1 1 2 3 4.5", "1 0 0|2 0 0|3 0 0|4 0 0"},  // half to even
    };
    std::string error;
    for (const Case& c : taken) {
        for (int x = 0; x <= 3; ++x) {
            for (int y = 1; y <= 3; ++y) field(x, y) = 0;
        }
        EXPECT_TRUE(platform::Poke(c.poke, error)) << c.poke << ": " << error;
        EXPECT_EQ(rows(), c.rows) << c.poke;
    }
    const char* refused[] = {"PlayField 1..2 1..3 1 2",  // neither one value nor six
                             "PlayField 1..2 1..3",      // none
                             "PlayField 2..1 1 3",       // backwards
                             "PlayField 0..4 1 3",       // beyond the table
                             "PlayField 1.. 1 3",        // half a range
                             "PlayField 1..2..3 1 3",    // not a range
                             "PlayField 0..1 1 3 x"};    // not a number
    for (const char* r : refused) {
        error.clear();
        EXPECT_FALSE(platform::Poke(r, error)) << r;
        EXPECT_FALSE(error.empty()) << r;
        EXPECT_EQ(field(0, 1), 1) << r;  // as the last poke taken left it
    }
    // A text value is the rest of the line.
    EXPECT_TRUE(platform::Poke("Name Ann  Lee", error)) << error;
    EXPECT_EQ(name, "Ann  Lee");
}

}  // namespace
