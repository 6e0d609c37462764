// Reading and writing TORVELD3.HSC: trimming, the cut of an over-long
// entry, a short file, and a write that can never lose the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/sys.h"
#include "tests/game/title_fixture.h"
#include "torveld3/state.h"
#include "torveld3/tile_codes.h"
#include "torveld3/title.h"

namespace torveld3 {
namespace {

using HighScoreFile = testing::FrontEndRun;

TEST_F(HighScoreFile, ReadTrimsBlanksAndTabs) {
    // The file holds four pairs of lines, a name and then its score. B's score line is empty and
    // still counts as a line; if it were skipped, D would not land in fourth place.
    WriteFile("TORVELD3.HSC", "  Alice \t\r\n\t5000 \r\nB\r\n\r\nC\r\n3\r\nD\r\n2\r\n");
    Run("", [] { ReadHighScores(); });
    EXPECT_EQ(G.HighNames(1), "Alice");
    EXPECT_EQ(G.HighScores(1), "5000");
    EXPECT_EQ(G.HighScores(2), "");
    EXPECT_EQ(G.HighNames(4), "D");
}

TEST_F(HighScoreFile, ShortFileEndsTheProgram) {
    // Seven lines: the fourth score is missing.
    WriteFile("TORVELD3.HSC", "A\r\n1\r\nB\r\n2\r\nC\r\n3\r\nD\r\n");
    bool read = false;
    const int status = Run(
        "",
        [&] {
            ReadHighScores();
            // Reached only if ReadHighScores returns, so the flag tells a stopped program from one
            // that read on.
            read = true;
        },
        torveld_test::kStops);
    EXPECT_FALSE(read);
    EXPECT_NE(status, 0);
}

TEST_F(HighScoreFile, OverLongEntryIsCutToFit) {
    WriteFile("TORVELD3.HSC", "A(CDEFGHIJKLMNOPQRSTUVWXYZ\r\n123456\r\nB\r\n2\r\nC\r\n1\r\nD\r\n0\r\n");
    Run(
        "wait 1\n",
        [] {
            ReadHighScores();
            TitleScreen();
        },
        torveld_test::kScriptUsedUp);
    // Of the 24 cells, the six-digit score leaves room for 13 characters of the name, up to the M.
    // The "?" is how RowText gives a tile that stands for no text character.
    EXPECT_EQ(RowText(0, 8, 24), "| A?CDEFGHIJKLM 123456 |");
    // The table draws a character without a tile as tile 0, not as a blank.
    EXPECT_EQ(G.ScreenShadow(3, 8), kEmptyCell);
}

TEST_F(HighScoreFile, ShippedResetTableShowsBlankLines) {
    Run(
        "wait 1\n",
        [] {
            ReadHighScores();
            TitleScreen();
        },
        torveld_test::kScriptUsedUp);
    for (int row = 8; row <= 11; ++row) EXPECT_EQ(RowText(0, row, 24), "|" + std::string(22, ' ') + "|");
}

TEST_F(HighScoreFile, SavingLeavesNoTemporaryFileBehind) {
    const auto before = DirectoryEntries();
    Run("wait 1\ntype Zed\nkey Enter\nkey x\nkey Space\n", [] {
        ReadHighScores();
        G.Score = 10;
        TitleScreen();
    });
    auto after = DirectoryEntries();
    // Directory iteration has no fixed order, so both lists are sorted before they are compared.
    std::sort(after.begin(), after.end());
    auto expected = before;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(after, expected);
    // The first entry is nine bytes long, counting both line ends.
    EXPECT_EQ(ReadFile("TORVELD3.HSC").substr(0, 9), "Zed\r\n10\r\n");
}

TEST_F(HighScoreFile, EndingWhileWritingKeepsTheOldTable) {
    const std::string oldTable = ReadFile("TORVELD3.HSC");
    Run(
        "",
        [] {
            // The output is still open when SysFail ends the program, so neither opening the file
            // nor writing a line may touch the old table.
            SysOpen("TORVELD3.HSC", OpenMode::kOutput, 1);
            SysWriteLine(1, "half", true);
            SysFail("Disk full");
        },
        torveld_test::kStops);
    EXPECT_EQ(ReadFile("TORVELD3.HSC"), oldTable);
}

}  // namespace
}  // namespace torveld3
