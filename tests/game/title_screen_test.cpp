// The title screen as the player meets it: the table, typing a name into a
// new place, the saved file, the starting level, and the first key's rules.
#include <gtest/gtest.h>

#include <string>

#include "platform/harness.h"
#include "platform/sys.h"
#include "tests/game/title_fixture.h"
#include "torveld3/bonus.h"
#include "torveld3/jobs.h"
#include "torveld3/state.h"
#include "torveld3/tile_codes.h"
#include "torveld3/title.h"

namespace torveld3 {
namespace {

const std::string kSquares(18, '\xFE');
const std::string kTwoAndTwoResets =
    "ALICE\r\n5000\r\nBOB\r\n4000\r\n" + kSquares + "\r\n 0 \r\n" + kSquares + "\r\n 0 \r\n";

class TitleScreenRun : public testing::FrontEndRun {
protected:
    // Runs the title screen over the given table after a game of `score`;
    // tells whether the title screen returned (the player chose to play).
    bool Play(const std::string& table, int32_t score, const std::string& script, int writeProtected = 0) {
        WriteFile("TORVELD3.HSC", table);
        bool returned = false;
        Run(
            script,
            [&] {
                ReadHighScores();
                G.Score = score;
                G.WriteProtected = static_cast<int16_t>(writeProtected);
                TitleScreen();
                returned = true;
            },
            torveld_test::kScriptUsedUp);
        return returned;
    }
};

TEST_F(TitleScreenRun, NewEntryIsTypedShownAndSaved) {
    const bool played =
        Play(kTwoAndTwoResets, 4500, "wait 1\ntype Ann\nkey Enter\nwait 1\nkey x\nkey Space\n");
    EXPECT_TRUE(played);
    // The old second place moves down, the last reset entry drops out, and
    // the reset entries keep their "0".
    EXPECT_EQ(ReadFile("TORVELD3.HSC"),
              "ALICE\r\n5000\r\nAnn\r\n4500\r\nBOB\r\n4000\r\n" + kSquares + "\r\n0\r\n");
    EXPECT_EQ(G.Score, 0);
    EXPECT_EQ(G.HighNames(2), "Ann");
    EXPECT_EQ(G.HighNames(5), kSquares);
}

// Kept as the game had it: the first pass shows a reset entry's score "0" as a
// blank and keeps that blank, so a later save writes an empty score line.
TEST_F(TitleScreenRun, ResetScoresAreSavedEmptyAfterAPass) {
    WriteFile("TORVELD3.HSC", "ALICE\r\n5000\r\n" + kSquares + "\r\n 0 \r\n" + kSquares + "\r\n 0 \r\n" +
                                  kSquares + "\r\n 0 \r\n");
    Run("wait 1\ntype Ann\nkey Enter\nwait 1\nkey x\nkey Space\nwait 1\ntype Bo\nkey Enter\nwait 1\nkey x\n"
        "key Space\nwait 1\n",
        [this] {
            ReadHighScores();
            G.Score = 4500;
            TitleScreen();
            EXPECT_EQ(ReadFile("TORVELD3.HSC"),
                      "ALICE\r\n5000\r\nAnn\r\n4500\r\n" + kSquares + "\r\n0\r\n" + kSquares + "\r\n0\r\n");
            G.Score = 10;
            TitleScreen();
        });
    EXPECT_EQ(ReadFile("TORVELD3.HSC"),
              "ALICE\r\n5000\r\nAnn\r\n4500\r\nBo\r\n10\r\n" + kSquares + "\r\n\r\n");
}

// The title screen draws over the well, so it empties the well's data
// without drawing it: no block, item or job of the last game is left.
TEST_F(TitleScreenRun, EmptiesTheWellsDataWithoutDrawingIt) {
    WriteFile("TORVELD3.HSC", kTwoAndTwoResets);
    Run("wait 1\nkey x\nkey Space\nwait 1\n", [] {
        ReadHighScores();
        G.PlayField(10, 5) = kGreenBlock;
        G.Background(3, 7) = kHammer;
        G.JobGrid(3, 7) = 9;
        G.Job(9) = kJobEater;
        G.BonusCode = kHammer;
        TitleScreen();
    });
    EXPECT_EQ(G.PlayField(10, 5), kEmptyCell);
    EXPECT_EQ(G.Background(3, 7), kEmptyCell);
    EXPECT_EQ(G.JobGrid(3, 7), 0);
    EXPECT_EQ(G.Job(9), kNoJob);
    EXPECT_EQ(G.BonusCode, kNoBonus);
}

TEST_F(TitleScreenRun, TableShowsTheEntryWithItsFill) {
    Play(kTwoAndTwoResets, 4500, "wait 1\ntype Ann\nkey Enter\nwait 1\n");
    EXPECT_EQ(RowText(7, 0, 11), "TORVELD III");
    EXPECT_EQ(RowText(0, 7, 24), "====== HIGH SCORES ====|");
    EXPECT_EQ(RowText(0, 8, 24), "| ALICE ......... 5000 |");
    EXPECT_EQ(RowText(0, 9, 24), "| ANN ........... 4500 |");
    EXPECT_EQ(RowText(0, 10, 24), "| BOB ........... 4000 |");
    EXPECT_EQ(RowText(0, 11, 24), "|" + std::string(22, ' ') + "|");  // reset entry, score "0" blank
    EXPECT_EQ(RowText(0, 12, 24), std::string(24, '='));
}

TEST_F(TitleScreenRun, FiveDigitScoreAllowsFourteenCharacters) {
    Play(kTwoAndTwoResets, 12345, "wait 1\n");
    EXPECT_EQ(RowText(3, 8, 13), std::string(13, '_'));  // cell 2 is the flickering cursor
    EXPECT_EQ(RowText(16, 8, 8), " 12345 |");
}

TEST_F(TitleScreenRun, RefusedKeysChangeNothing) {
    // A fifteenth character, a character without a tile and an extended key.
    Play(kTwoAndTwoResets, 12345, "wait 1\ntype ABCDEFGHIJKLMNO\ntype (\nkey Up\nkey Enter\nwait 1\n");
    EXPECT_EQ(G.HighNames(1), "ABCDEFGHIJKLMN");
    Play(kTwoAndTwoResets, 12345, "wait 1\ntype AB(\nkey Up\nkey Enter\nwait 1\n");
    EXPECT_EQ(G.HighNames(1), "AB");
}

TEST_F(TitleScreenRun, BackspaceMendsAndEnterAtOnceGivesAnEmptyName) {
    Play(kTwoAndTwoResets, 4500, "wait 1\ntype Xy\nkey Backspace\ntype z\nkey Enter\nwait 1\n");
    EXPECT_EQ(G.HighNames(2), "Xz");
    Play(kTwoAndTwoResets, 4500, "wait 1\nkey Enter\nwait 1\n");
    EXPECT_EQ(G.HighNames(2), "");
    EXPECT_EQ(RowText(0, 9, 24), "|  .............. 4500 |");
}

TEST_F(TitleScreenRun, WriteProtectedKeepsTheEntryOnlyInMemory) {
    Play(kTwoAndTwoResets, 4500, "wait 1\ntype Ann\nkey Enter\nkey x\nkey Space\n", 1);
    EXPECT_EQ(ReadFile("TORVELD3.HSC"), kTwoAndTwoResets);
    EXPECT_EQ(G.HighNames(2), "Ann");
    EXPECT_EQ(G.Score, 0);
}

TEST_F(TitleScreenRun, NoPlaceMeansNoNameEntry) {
    // Equal to the fourth place: no entry; the first key only brings the prompts.
    const std::string table = "A\r\n50\r\nB\r\n40\r\nC\r\n30\r\nD\r\n20\r\n";
    EXPECT_TRUE(Play(table, 20, "wait 1\nkey x\nkey Space\n"));
    EXPECT_EQ(ReadFile("TORVELD3.HSC"), table);
    EXPECT_EQ(G.HighNames(4), "D");
}

TEST_F(TitleScreenRun, LevelStepsWrapAndShowTwoDigits) {
    WriteFile("TORVELD3.HSC", kTwoAndTwoResets);
    std::string script = "wait 1\nkey x\n";
    for (int i = 0; i < 99; ++i) script += "key l\n";
    script += "wait 1\n";
    Run(
        script,
        [] {
            ReadHighScores();
            G.StartLevel = 7;
            TitleScreen();
        },
        torveld_test::kScriptUsedUp);
    EXPECT_EQ(G.StartLevel, 7);
    EXPECT_EQ(RowText(20, 13, 2), "07");
    EXPECT_EQ(RowText(1, 13, 21), "I INFO     L LEVEL 07");
    EXPECT_EQ(RowText(1, 14, 21), "HIT SPACE BAR TO PLAY");

    Run(
        "wait 1\nkey x\nkey L\nkey L\nwait 1\n",
        [] {
            ReadHighScores();
            G.StartLevel = 98;
            TitleScreen();
        },
        torveld_test::kScriptUsedUp);
    EXPECT_EQ(G.StartLevel, 1);
    EXPECT_EQ(RowText(20, 13, 2), "01");
}

TEST_F(TitleScreenRun, EscAsFirstKeyAsksAtOnce) {
    // Esc, then "y" to the exit question: the program ends from the title.
    EXPECT_FALSE(Play(kTwoAndTwoResets, 0, "wait 1\nkey Esc\nwait 1\nkey y\nwait 1\n"));
    EXPECT_EQ(platform::ScreenMode(), kTextScreen);
    // "N" returns to a new pass of the title screen, which then plays.
    EXPECT_TRUE(Play(kTwoAndTwoResets, 0, "wait 1\nkey Esc\nwait 1\nkey n\nwait 1\nkey x\nkey Space\n"));
}

TEST_F(TitleScreenRun, OtherFirstKeysOnlyBringThePrompts) {
    // "I" first is not a choice: the space bar after it plays at once.
    EXPECT_TRUE(Play(kTwoAndTwoResets, 0, "wait 1\nkey i\nkey Space\n"));
}

TEST_F(TitleScreenRun, IOpensTheInstructions) {
    Play(kTwoAndTwoResets, 0, "wait 1\nkey x\nkey i\nwait 1\n");
    EXPECT_EQ(RowText(6, 3, 11), "HOW TO PLAY");
    // Esc leaves them, and the title screen is back for the space bar.
    EXPECT_TRUE(
        Play(kTwoAndTwoResets, 0, "wait 1\nkey x\nkey i\nwait 1\nkey Esc\nwait 1\nkey x\nkey Space\n"));
    // They open again as often as asked: each reading leaves the file closed.
    EXPECT_TRUE(
        Play(kTwoAndTwoResets, 0,
             "wait 1\nkey x\nkey i\nwait 1\nkey Esc\nwait 1\nkey x\nkey i\nwait 1\nkey Esc\nwait 1\nkey "
             "x\nkey Space\n"));
}

}  // namespace
}  // namespace torveld3
