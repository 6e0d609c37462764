// The instructions viewer: pages of 15 lines, "WAIT" breaks, centring and
// cutting of lines, Esc; and the shipped TORVELD3.DOC within those limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game/title_fixture.h"
#include "torveld3/display.h"
#include "torveld3/document.h"
#include "torveld3/state.h"

namespace torveld3 {
namespace {

std::string Lines(int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) text += "LINE " + std::to_string(i) + "\r\n";
    return text;
}

std::string Keys(int count) {
    std::string script = "wait 1\n";
    for (int i = 0; i < count; ++i) script += "key x\nwait 1\n";
    return script;
}

class DocumentRun : public testing::FrontEndRun {
protected:
    // Shows `document` with `keys` keys pressed; tells whether the viewer
    // returned. The screen stays as the last page (or the return) left it.
    bool Show(const std::string& document, const std::string& script,
              torveld_test::Expected expected = torveld_test::kScriptUsedUp) {
        WriteFile("TORVELD3.DOC", document);
        bool returned = false;
        Run(
            script,
            [&] {
                ShowDocument();
                returned = true;
            },
            expected);
        return returned;
    }
    // The centred text "LINE n" (6 or 7 characters) on screen row `row`.
    static std::string CentredLine(int row, int n) {
        const std::string text = "LINE " + std::to_string(n);
        return RowText(11 - static_cast<int>(text.size()) / 2, row, static_cast<int>(text.size()));
    }
};

struct PagingCase {
    const char* label;
    std::string document;
    int keys_to_return;   // keys after which the viewer has returned
    int last_page_first;  // the line that opens the last page
    int last_page_rows;   // rows the last page shows
};

void PrintTo(const PagingCase& c, std::ostream* os) {
    *os << c.label << " (keys to return " << c.keys_to_return << ", last page from line " << c.last_page_first
        << ", " << c.last_page_rows << " rows)";
}

class DocumentPaging : public DocumentRun, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(DocumentPaging, ShowsThePagesAndReturnsAfterTheLast) {
    const auto& c = GetParam();
    // One key short of the end, the last page is on the screen.
    EXPECT_FALSE(Show(c.document, Keys(c.keys_to_return - 1)));
    EXPECT_EQ(CentredLine(0, c.last_page_first), "LINE " + std::to_string(c.last_page_first));
    const int lastRow = c.last_page_rows - 1;
    EXPECT_EQ(CentredLine(lastRow, c.last_page_first + lastRow),
              "LINE " + std::to_string(c.last_page_first + lastRow));
    if (c.last_page_rows < 15) {
        EXPECT_EQ(G.ScreenShadow(10, c.last_page_rows), kUnknownPicture);
    }
    EXPECT_TRUE(Show(c.document, Keys(c.keys_to_return)));
}

INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentPaging,
    ::testing::Values(PagingCase{"forty_lines_15_15_10", Lines(1, 40), 3, 31, 10},
                      PagingCase{"wait_after_full_page_is_skipped", Lines(1, 15) + "WAIT\r\n" + Lines(16, 20),
                                 2, 16, 5},
                      PagingCase{"wait_breaks_a_page", Lines(1, 3) + "wait\r\n" + Lines(4, 6), 2, 4, 3},
                      PagingCase{"ending_with_wait", Lines(1, 10) + "WAIT\r\n", 1, 1, 10}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(DocumentRun, LinesAreUpperCasedCutAndPlaced) {
    const std::string document =
        std::string(" abc\r\nabc\r\n\r\n") + "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234\r\n" + "A(B\r\n";
    Show(document, Keys(0));
    EXPECT_EQ(RowText(1, 0, 4), " ABC");  // flush left from cell 1
    EXPECT_EQ(RowText(10, 1, 3), "ABC");  // centred
    EXPECT_EQ(G.ScreenShadow(9, 1), kUnknownPicture);
    for (int x = 0; x <= 23; ++x) EXPECT_EQ(G.ScreenShadow(x, 2), kUnknownPicture) << x;  // an empty line
    EXPECT_EQ(RowText(0, 3, 22), "ABCDEFGHIJKLMNOPQRSTUV");
    EXPECT_EQ(G.ScreenShadow(22, 3), kUnknownPicture);
    EXPECT_EQ(RowText(10, 4, 3), "A B");  // no tile for "(": a blank cell
}

TEST_F(DocumentRun, EmptyOrMissingFileEndsTheProgram) {
    EXPECT_FALSE(Show("", Keys(1), torveld_test::kStops));
    std::filesystem::remove("TORVELD3.DOC");
    bool returned = false;
    EXPECT_NE(Run(
                  Keys(1),
                  [&] {
                      ShowDocument();
                      returned = true;
                  },
                  torveld_test::kStops),
              0);
    EXPECT_FALSE(returned);
}

// Kept as the game had it: a "WAIT" that ends the file right after a full
// page opens one more page, an empty one, before the viewer returns.
TEST_F(DocumentRun, WaitAtTheEndAfterAFullPageShowsAnEmptyPage) {
    const std::string document = Lines(1, 15) + "WAIT\r\n";
    EXPECT_FALSE(Show(document, Keys(1)));
    for (int row = 0; row <= 14; ++row) EXPECT_EQ(G.ScreenShadow(10, row), kUnknownPicture) << "row " << row;
    EXPECT_TRUE(Show(document, Keys(2)));
}

TEST_F(DocumentRun, EscLeavesOnAnyPage) {
    EXPECT_TRUE(Show(Lines(1, 40), "wait 1\nkey x\nwait 1\nkey Esc\n"));
}

TEST(ShippedDocument, FitsThePagesAndHasATileForEveryCharacter) {
    std::ifstream in(std::string(TORVELD_SOURCE_DIR) + "/data/TORVELD3.DOC", std::ios::binary);
    ASSERT_TRUE(in);
    FillCharTile();
    std::string line;
    int row = 0, number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "WAIT") {
            row = 0;
            continue;
        }
        ++row;
        EXPECT_LE(line.size(), 22u) << "line " << number << ": " << line;
        EXPECT_LE(row, 15) << "page too long at line " << number;
        for (char c : line) {
            const auto code = static_cast<unsigned char>(c);
            EXPECT_TRUE(code == ' ' || G.CharTile(code) > 0)
                << "line " << number << " character " << int(code);
        }
    }
    EXPECT_GT(number, 100);
}

}  // namespace
}  // namespace torveld3
