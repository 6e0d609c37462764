// The panel below the well as the player sees it while playing: the word
// strip fills with the letters collected, the special's picture and its
// countdown digit change with time, and the preview box comes and goes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "torveld3/lasting_modes.h"
#include "torveld3/tile_codes.h"
#include "well_play.h"

namespace torveld3 {
namespace {

using namespace testing;
using Tiles = std::vector<int>;

constexpr int kPanelRow = 13;

// The tiles of the strip's cells 12..16: the five letters of "BRASS", the
// fixture's word.
Tiles Strip() {
    Tiles shown;
    for (int x = 12; x <= 16; ++x) shown.push_back(TileShown(x, kPanelRow));
    return shown;
}

// The tile of a letter.
int16_t L(char c) { return static_cast<int16_t>(kLetterA + (c - 'A')); }

TEST(Panel, TheWordStripShowsTheLettersCollected) {
    const struct {
        const char* what;
        std::vector<int> taken;  // letters of the word collected before
        int item;                // where the dot comes to rest
        Tiles strip;
    } cases[] = {
        {"R", {}, L('R'), {0, L('R'), 0, 0, 0}},
        {"the first S of two", {}, L('S'), {0, 0, 0, L('S'), 0}},
        {"the second S", {4}, L('S'), {0, 0, 0, L('S'), L('S')}},
        {"the wildcard takes the first letter left", {1}, kQuestionMark, {L('B'), L('R'), 0, 0, 0}},
        {"a letter taken already", {2}, L('R'), {0, L('R'), 0, 0, 0}},
        {"a letter not in the word", {}, L('Z'), {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        PlayInWell(
            [&] {
                for (int i : c.taken) G.WordTaken(i) = 1;
                DrawWordStrip();
                PlacePieceAt(kDot, 5, 4, kYellowBlock);
                HoldTheClock();
                G.Background(22, 5) = static_cast<int16_t>(c.item);
            },
            "key Right\nwait 0.5\n");
        EXPECT_EQ(Strip(), c.strip) << c.what;
        // The frame round the five cells: (155, 168) to 13 x 5 + 156 = 221.
        EXPECT_EQ(platform::PixelAt(155, 168), 3) << c.what;
        EXPECT_EQ(platform::PixelAt(221, 182), 3) << c.what;
        EXPECT_EQ(platform::PixelAt(188, 182), 3) << c.what;
    }
}

// Landing on the last letter of "BRASS", every other word used but ASIA.
void LastLetterUnderTheDrop() {
    for (int i = 1; i <= 4; ++i) G.WordTaken(i) = 1;
    G.WordUsed.Fill(1);
    G.WordUsed(40) = 0;
    DrawWordStrip();
    PlacePieceAt(kDot, 5, 4, kYellowBlock);
    HoldTheClock();
    G.Background(22, 5) = L('S');
}

// A key typed before the word is complete does not cut the sparks short.
TEST(Panel, TheSparksWaitForAKeyPressedAfterThem) {
    PlayInWell(LastLetterUnderTheDrop, "key Right\nkey q\nwait 1\n");
    EXPECT_EQ(G.WordIndex, 1) << "still the old word";
    // Caught in the middle of a sweep: the sparks stand on the word, the
    // other cells show its letters, and the status line below is untouched.
    const Tiles word = {L('B'), L('R'), L('A'), L('S'), L('S')};
    const Tiles strip = Strip();
    int sparks = 0;
    for (std::size_t i = 0; i < strip.size(); ++i) {
        if (strip[i] == kTreasure) ++sparks;
        else EXPECT_EQ(strip[i], word[i]) << "cell " << 12 + i;
    }
    EXPECT_GE(sparks, 1);
    EXPECT_LE(sparks, 2);
    for (int x = 12; x <= 16; ++x) EXPECT_NE(TileShown(x, 14), kTreasure) << "status cell " << x;
}

// The last letter: the sparks run until a key, then a new word starts with
// an empty strip in a frame of its own length, the cells beyond it blank,
// and the well is emptied.
TEST(Panel, ACompletedWordMakesWayForAnEmptyOne) {
    PlayInWell(
        [] {
            LastLetterUnderTheDrop();
            G.PlayField(20, 8) = kGreyBlock;
            DrawCell(kGreyBlock, 20, 8);
        },
        "key Right\nwait 1\nkey q\nwait 0.5\n");
    ASSERT_EQ(G.WordIndex, 40);
    for (int x = 12; x <= 21; ++x)
        EXPECT_EQ(TileShown(x, kPanelRow), x <= 15 ? kEmptyCell : kBlank) << "strip cell " << x;
    EXPECT_EQ(platform::PixelAt(13 * 4 + 156, 175), 3) << "the new frame's right edge";
    EXPECT_EQ(platform::PixelAt(221, 175), 0) << "the old frame's right edge is gone";
    EXPECT_EQ(TileShown(20, 8), kEmptyCell) << "the well is emptied";
    EXPECT_EQ(TileShown(22, 5), kEmptyCell) << "the piece too";
}

// A special's picture and its count: the first count comes at once (its
// deadline lies in the past), then one every two seconds, and after the
// count of 0 the special ends and both cells are empty.
TEST(Panel, TheSpecialIndicatorCountsDown) {
    const struct {
        double after_s;
        int picture, digit;
    } cases[] = {
        {0.2, kTwins, kDigit0 + 8},
        {3.0, kTwins, kDigit0 + 7},
        {17.0, kTwins, kDigit0 + 0},
        {19.0, kEmptyCell, kEmptyCell},
    };
    for (const auto& c : cases) {
        PlayInWell(
            [] {
                PlacePieceAt(kDot, 5, 4, kYellowBlock);
                HoldTheClock();
                G.CountdownDeadline = 0;
                StartSpecial(kTwins, 12, 6);
            },
            "wait " + std::to_string(c.after_s) + "\n");
        EXPECT_EQ(TileShown(5, kPanelRow), c.picture) << c.after_s << " s";
        EXPECT_EQ(TileShown(6, kPanelRow), c.digit) << c.after_s << " s";
        // The frame from (64, 168) to (91, 182).
        EXPECT_EQ(platform::PixelAt(64, 168), 3) << c.after_s << " s";
        EXPECT_EQ(platform::PixelAt(91, 175), 3) << c.after_s << " s";
        EXPECT_EQ(platform::PixelAt(77, 182), 3) << c.after_s << " s";
    }
}

std::vector<std::uint8_t> PreviewBox() {
    std::vector<std::uint8_t> pixels;
    for (int y = 143; y <= 194; ++y)
        for (int x = 0; x <= 51; ++x) pixels.push_back(platform::PixelAt(x, y));
    return pixels;
}

// The preview's cells (0..3, 11..14): the next piece, a 2 x 2 square at
// dx, dy 1..2, on empty cells, framed from (0, 143) to (51, 194).
void ExpectThePreview(const std::string& when, int code = kPurpleBlock) {
    for (int dx = 0; dx <= 3; ++dx)
        for (int dy = 0; dy <= 3; ++dy) {
            const bool square = dx >= 1 && dx <= 2 && dy >= 1 && dy <= 2;
            EXPECT_EQ(TileShown(dx, 11 + dy), square ? code : kEmptyCell)
                << when << ", cell " << dx << "," << 11 + dy;
        }
    for (const auto& [x, y] : {std::pair{0, 143}, {25, 143}, {51, 170}, {25, 194}, {0, 170}})
        EXPECT_EQ(platform::PixelAt(x, y), 3) << when << ", the frame at " << x << "," << y;
}

TEST(Panel, EndShowsAndHidesThePreview) {
    for (int presses = 1; presses <= 4; ++presses) {
        std::vector<std::uint8_t> before;
        std::string keys;
        for (int i = 0; i < presses; ++i) keys += "key End\nwait 0.2\n";
        PlayInWell(
            [&] {
                PlacePieceAt(kDot, 5, 4, kYellowBlock);
                HoldTheClock();
                G.NextPiece = {kSquare, kPurpleBlock};
                before = PreviewBox();
            },
            keys);
        if (presses % 2 == 1) ExpectThePreview(std::to_string(presses) + " presses");
        else EXPECT_EQ(PreviewBox(), before) << presses << " presses: the picture from before";
    }
}

// The rainbow star and the locked block make the next piece theirs at once,
// and a preview that is on shows it so.
TEST(Panel, ASpecialThatChangesTheNextPieceShowsItInThePreview) {
    for (const int special : {kRainbowStar, kLockedBlock}) {
        PlayInWell(
            [&] {
                PlacePieceAt(kDot, 5, 4, kYellowBlock);
                HoldTheClock();
                G.NextPiece = {kSquare, kPurpleBlock};
                G.PreviewOn = 1;
                DrawPreview();
                StartSpecial(special, 12, 6);
            },
            "wait 0.2\n");
        ExpectThePreview("special " + std::to_string(special),
                         special == kRainbowStar ? kRainbowBlock : kLockedBlock);
    }
}

}  // namespace
}  // namespace torveld3
