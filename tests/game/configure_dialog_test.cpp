// The configuration dialog driven as a user would, and what OK and Cancel leave behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "configure_fixture.h"

namespace torveld3::testing {
namespace {

using ConfigureDialog = ConfigureRun;

// The starting high-score file: four name and score pairs, each on its own CRLF line, the score
// with a space on either side. The tests compare the file byte for byte, so the spaces and line
// ends count as much as the numbers.
const std::string kOldScores = "ANNA\r\n 500 \r\nBEN\r\n 400 \r\nCARL\r\n 300 \r\nDORA\r\n 200 \r\n";

// Builds the bytes a reset high-score file must hold. Each of the four entries is 18 bytes of
// value 254, a line end, " 0 " and a line end, which makes 25 bytes an entry and 100 in all.
std::string ResetScores() {
    std::string s;
    for (int i = 0; i < 4; ++i) s += std::string(18, static_cast<char>(254)) + "\r\n 0 \r\n";
    return s;
}

struct OutcomeCase {
    std::string what;
    std::string config;  // the file before, "" for none
    // A row that supplies a configuration file also gives "X" here. With a file and an empty
    // command line Configure skips the dialog, and the row's keys would have nothing to act on.
    std::string tail;
    // "y" marks the diskette write protected: the choices then hold for this run only, and neither
    // file may change.
    std::string answer;   // to the diskette question
    std::string keys;     // script lines for the dialog
    std::string written;  // TORVELD3.CFG afterwards, "" for none
    bool reset;           // TORVELD3.HSC reset
    // G.GraphicsMode and G.SoundOn once Configure is back. After a cancel they come from the old
    // file, not from the keys: "VGA SPEAKER" followed by Up and Esc still gives kVga and 1.
    int graphics, sound;
};

TEST_F(ConfigureDialog, OutcomesOfOkAndCancel) {
    const std::vector<OutcomeCase> cases = {
        {"Enter at once", "", "", "n", "key Enter", "CGA NONE\r\n", false, kCga, 0},
        {"VGA in the group", "", "", "n", "key Down\nkey Down\nkey Enter", "VGA NONE\r\n", false, kVga, 0},
        {"Up stops at the first", "", "", "n", "key Up\nkey Enter", "CGA NONE\r\n", false, kCga, 0},
        {"Down stops at the last", "", "", "n", "key Down\nkey Down\nkey Down\nkey Enter", "VGA NONE\r\n",
         false, kVga, 0},
        {"Tab to the sound", "", "", "n", "key Tab\nkey Down\nkey Enter", "CGA SPEAKER\r\n", false, kCga, 1},
        {"Right moves on", "", "", "n", "key Right\nkey Down\nkey Enter", "CGA SPEAKER\r\n", false, kCga, 1},
        {"Left moves back", "", "", "n", "key Right\nkey Left\nkey Down\nkey Enter", "EGA NONE\r\n", false,
         kEga, 0},
        {"Shift+Tab wraps to CANCEL", "", "", "n", "key ShiftTab\nkey Space", "", false, 0, 0},
        {"space on OK", "", "", "n", "key Down\nkey Tab\nkey Tab\nkey Tab\nkey Space", "EGA NONE\r\n", false,
         kEga, 0},
        {"space on CANCEL", "", "", "n", "key Down\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Space", "", false,
         0, 0},
        {"letter O", "", "", "n", "key Down\nkey o", "EGA NONE\r\n", false, kEga, 0},
        {"letter C", "", "", "n", "key Down\nkey C", "", false, 0, 0},
        {"Esc", "", "", "n", "key Down\nkey Esc", "", false, 0, 0},
        {"reset scores", "", "", "n", "key Tab\nkey Tab\nkey Space\nkey Enter", "CGA NONE\r\n", true, kCga,
         0},
        {"reset toggled back", "", "", "n", "key Tab\nkey Tab\nkey Space\nkey Space\nkey Enter",
         "CGA NONE\r\n", false, kCga, 0},
        {"reset but cancelled", "", "", "n", "key Tab\nkey Tab\nkey Space\nkey Esc", "", false, 0, 0},
        {"file values preselected", "EGA ADLIB\r\n", "X", "n", "key Enter", "EGA SPEAKER\r\n", false, kEga,
         1},
        {"cancel keeps the file's values", "VGA SPEAKER\r\n", "X", "n", "key Up\nkey Esc", "VGA SPEAKER\r\n",
         false, kVga, 1},
        {"file without names", "NOTHING\r\n", "X", "n", "key Enter", "CGA NONE\r\n", false, kCga, 0},
        {"longer old file replaced whole", "VGA SPEAKER and more\r\nsecond line\r\n", "X", "n", "key Enter",
         "VGA SPEAKER\r\n", false, kVga, 1},
        {"write protected: run only", "", "", "y", "key Down\nkey Tab\nkey Tab\nkey Space\nkey Enter", "",
         false, kEga, 0},
        {"write protected keeps the file", "VGA NONE\r\n", "X", "y", "key Up\nkey Enter", "VGA NONE\r\n",
         false, kEga, 0},
        {"clicks", "", "", "n", Click(17, 12) + "\n" + Click(39, 12) + "\n" + Click(33, 20),
         "EGA SPEAKER\r\n", false, kEga, 1},
        {"click CANCEL", "", "", "n", Click(17, 13) + "\n" + Click(46, 20), "", false, 0, 0},
        // The group clicked keeps the focus: Up acts in it.
        {"a click on the sound group, then Up", "", "", "n", Click(39, 12) + "\nkey Up\nkey Enter",
         "CGA NONE\r\n", false, kCga, 0},
        {"a click on the sound group, then Down", "", "", "n", Click(39, 11) + "\nkey Down\nkey Enter",
         "CGA SPEAKER\r\n", false, kCga, 1},
        {"click the check box", "", "", "n", Click(50, 17) + "\nkey Enter", "CGA NONE\r\n", true, kCga, 0},
        {"click outside every widget", "", "", "n", Click(5, 5) + "\nkey Down\nkey Enter", "EGA NONE\r\n",
         false, kEga, 0},
        // The message box's OK took the letter O over; the dialog claims it back.
        {"letter O after the check box's help message", "", "", "n",
         "key Tab\nkey Tab\nkey F1\nwait 0.5\nkey Enter\nwait 0.5\nkey o", "CGA NONE\r\n", false, kCga, 0},
        // The click that closes the help box is spent on it.
        {"click closing the help box over the other group", "", "", "n",
         "key Tab\nkey F1\nwait 0.5\n" + Click(15, 12) + "\nkey Down\nkey Enter", "CGA SPEAKER\r\n", false,
         kCga, 1},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dir_ / "TORVELD3.CFG");
        if (!c.config.empty()) WriteFile("TORVELD3.CFG", c.config);
        WriteFile("TORVELD3.HSC", kOldScores);
        // The pause lets the dialog come up (and its mouse reset pass) before the input.
        const int status = Run("key " + c.answer + "\nwait 1\n" + c.keys + "\nwait 1\n", c.tail);
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_TRUE(returned_) << c.what;
        EXPECT_EQ(Exists("TORVELD3.CFG"), !c.written.empty()) << c.what;
        if (!c.written.empty()) {
            EXPECT_EQ(ReadFile("TORVELD3.CFG"), c.written) << c.what;
        }
        EXPECT_EQ(ReadFile("TORVELD3.HSC"), c.reset ? ResetScores() : kOldScores) << c.what;
        EXPECT_EQ(G.GraphicsMode, c.graphics) << c.what;
        EXPECT_EQ(G.SoundOn, c.sound) << c.what;
        // Written through a temporary file: nothing else is left in the directory.
        std::vector<std::string> expected = {"TORVELD3.HLP", "TORVELD3.HSC"};
        if (!c.written.empty()) expected.insert(expected.begin(), "TORVELD3.CFG");
        EXPECT_EQ(Entries(), expected) << c.what;
    }
}

// The column (from 1) at which `text` begins in a dumped row, 0 when absent;
// the row is UTF-8, one character a column.
int ColumnIn(const std::string& row, const std::string& text) {
    const std::size_t at = row.find(text);
    if (at == std::string::npos) return 0;
    int column = 1;
    for (std::size_t i = 0; i < at; ++i)
        column += (static_cast<unsigned char>(row[i]) & 0xC0) != 0x80 ? 1 : 0;
    return column;
}

TEST_F(ConfigureDialog, ScreenOfTheDialog) {
    WriteFile("TORVELD3.CFG", "EGA ADLIB\r\n");
    Run("key n\nwait 1\ntext " + DumpPath() + "\nkey Esc\nwait 1\n", "X");
    // Where the widgets stand: the groups' items two columns inside their
    // boxes (14 and 36), the check box's label at 26 and its mark at 45, the
    // buttons at 32 and 44, the clock at 70.
    const struct {
        int row;
        int column;  // 0: anywhere in the row
        std::string text;
    } rows[] = {
        {3, 0, "Torveld3  Configuration"},
        {9, 0, "Graphics Mode"},
        {9, 0, "Sound"},
        {12, 16, "(o) EGA"},
        {12, 38, "(o) SPEAKER"},
        {11, 16, "( ) CGA"},
        {11, 38, "( ) NONE"},
        {17, 26, "Reset High Scores  [ NO  ]"},
        {17, 45, "[ NO  ]"},
        {20, 32, "<OK>"},
        {20, 44, "<CANCEL>"},
        {24, 0, "TAB=MOVE FORWARD  SH-TAB=MOVE BACK  ENTER=OK  ESC=CANCEL"},
        {24, 70, "12:00:0"},  // the clock in the help line
    };
    for (const auto& r : rows) {
        const int column = ColumnIn(DumpedRow(r.row), r.text);
        EXPECT_NE(column, 0) << r.row << ": " << r.text;
        if (r.column != 0) {
            EXPECT_EQ(column, r.column) << r.row << ": " << r.text;
        }
    }
}

TEST_F(ConfigureDialog, HelpKeyOpensTheTopicOfTheFocusedField) {
    struct HelpCase {
        std::string keys;   // to the field
        std::string shown;  // on the screen while help is up
        std::string close;  // the key that closes it
    };
    const std::vector<HelpCase> cases = {
        {"", "HELP: GRAPHICS MODE", "Esc"},
        {"key Tab\n", "HELP: SOUND", "Esc"},
        {"key Tab\nkey Tab\nkey Tab\n", "HELP: OK BUTTON", "Esc"},
        {"key ShiftTab\n", "HELP: CANCEL BUTTON", "Esc"},
        {"key Tab\nkey Tab\n", "Sorry,", "Enter"},  // the check box has no topic: a message box
    };
    for (const auto& c : cases) {
        // With no file and no command line the dialog is sure to open.
        std::filesystem::remove(dir_ / "TORVELD3.CFG");
        // Two closing keys are needed: the first takes down the help or message box, and the Esc
        // after it leaves the dialog. The dump comes before both.
        const int status = Run("key n\n" + c.keys + "key F1\nwait 1\ntext " + DumpPath() + "\nkey " +
                               c.close + "\nkey Esc\nwait 1\n");
        EXPECT_EQ(status, 0) << c.shown;
        EXPECT_TRUE(returned_) << c.shown;
        EXPECT_NE(Dumped().find(c.shown), std::string::npos) << c.shown;
        EXPECT_FALSE(Exists("TORVELD3.CFG")) << c.shown << ": left with Esc";
    }
}

// The screen under the help box was saved with the clock of its opening.
TEST_F(ConfigureDialog, ClockShowsTheTimeOfNowAfterTheHelpBoxCloses) {
    // The box opens at about 12:00:00 and closes 2 seconds later. The dump falls 0.5 + 2 + 0.2 =
    // 2.7 seconds into the script, so the clock must read 12:00:02; a restored picture that was
    // not redrawn would still show the time of opening.
    Run("clock 12:00:00\nkey n\nwait 0.5\nkey F1\nwait 2\nkey Esc\nwait 0.2\ntext " + DumpPath() +
        "\nkey Esc\nwait 1\n");
    EXPECT_TRUE(returned_);
    EXPECT_NE(DumpedRow(24).find("12:00:02"), std::string::npos) << DumpedRow(24);
}

}  // namespace
}  // namespace torveld3::testing
