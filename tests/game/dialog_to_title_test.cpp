// From the start-up dialog to the first title screen, the whole program as
// it starts: what the dialog's choices leave in the files, in the graphics
// mode and in the high-score table the title shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/harness.h"
#include "tests/support/headless_run.h"
#include "torveld3/program.h"
#include "torveld3/start_up.h"
#include "torveld3/state.h"

namespace torveld3 {
namespace {

namespace fs = std::filesystem;

const std::string kOldScores = "ANNA\r\n500\r\nBEN\r\n400\r\nCARL\r\n300\r\nDORA\r\n200\r\n";
const std::string kResetScores = [] {
    std::string s;
    for (int i = 0; i < 4; ++i) s += std::string(18, '\xFE') + "\r\n 0 \r\n";
    return s;
}();

// The title's table lines: "| " + name + fill + " " + score + " |".
const char* const kOldTable[] = {"| ANNA ........... 500 |", "| BEN ............ 400 |",
                                 "| CARL ........... 300 |", "| DORA ........... 200 |"};
// The reset table: 18 small squares (shown blank) and the score 0 shown blank.
const char* const kResetTable[] = {"|                      |", "|                      |",
                                   "|                      |", "|                      |"};

// The tile that shows a character of the title (letters, digits, signs).
int TitleTile(char c) {
    if (c >= 'A' && c <= 'Z') return 64 + (c - 'A');
    if (c >= '0' && c <= '9') return 20 + (c - '0');
    switch (c) {
        case '|':
            return 92;
        case '.':
            return 90;
        case '=':
            return 91;
        default:
            return 63;  // the blank
    }
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PathCase {
    const char* what;
    const char* config;  // TORVELD3.CFG before, "" for none
    const char* tail;
    const char* answer;  // to the diskette question
    const char* keys;    // in the dialog
    const char* config_after;
    bool reset;
    int mode;  // the title's screen mode
};

TEST(DialogToTitle, EveryPathShowsTheTableTheFilesHold) {
    const PathCase cases[] = {
        {"reset, then OK", "", "", "n", "key Tab\nkey Tab\nkey Space\nkey Enter\n", "CGA NONE\r\n", true,
         kCgaScreen},
        {"VGA and reset with the OK button", "", "", "n",
         "key Down\nkey Down\nkey Tab\nkey Tab\nkey Space\nkey Tab\nkey Space\n", "VGA NONE\r\n", true,
         kVgaScreen},
        {"reset by the letter O", "", "", "n", "key Down\nkey Tab\nkey Tab\nkey Space\nkey o\n",
         "EGA NONE\r\n", true, kEgaScreen},
        {"OK without the reset", "", "", "n", "key Down\nkey Down\nkey Enter\n", "VGA NONE\r\n", false,
         kVgaScreen},
        {"reset, then cancelled", "", "", "n", "key Tab\nkey Tab\nkey Space\nkey Esc\n", "", false,
         kCgaScreen},
        {"reset on a write-protected diskette", "", "", "y",
         "key Down\nkey Down\nkey Tab\nkey Tab\nkey Space\nkey Enter\n", "", false, kVgaScreen},
        {"no dialog with a configuration", "EGA SPEAKER\r\n", "", "n", "", "EGA SPEAKER\r\n", false,
         kEgaScreen},
        {"the dialog asked for, and reset", "EGA SPEAKER\r\n", "X", "n",
         "key Tab\nkey Tab\nkey Space\nkey Enter\n", "EGA SPEAKER\r\n", true, kEgaScreen},
    };
    const fs::path game = TORVELD_GAME_DIR;
    const fs::path dir = fs::temp_directory_path() / ("dialog_to_title_" + std::to_string(::getpid()));
    const fs::path oldDir = fs::current_path();
    SetProgramFile((game / "torveld3").string());
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::copy(game, dir);
        std::ofstream(dir / "TORVELD3.HSC", std::ios::binary) << kOldScores;
        fs::remove(dir / "TORVELD3.CFG");
        if (*c.config) std::ofstream(dir / "TORVELD3.CFG", std::ios::binary) << c.config;
        fs::current_path(dir);
        // The pauses let the question and the dialog come up before their keys.
        torveld_test::RunProgram(
            std::string("wait 1\nkey ") + c.answer + "\nwait 1\n" + c.keys + "wait 2\n",
            [] { ProgramMain(); }, torveld_test::kScriptUsedUp, c.tail);
        fs::current_path(oldDir);
        EXPECT_EQ(ReadAll(dir / "TORVELD3.HSC"), c.reset ? kResetScores : kOldScores) << c.what;
        EXPECT_EQ(fs::exists(dir / "TORVELD3.CFG") ? ReadAll(dir / "TORVELD3.CFG") : "", c.config_after)
            << c.what;
        EXPECT_EQ(platform::ScreenMode(), c.mode) << c.what;
        // The title: its name in row 0, the table in rows 8..11 across cells 0..23.
        EXPECT_EQ(G.ScreenShadow(7, 0), TitleTile('T')) << c.what;
        EXPECT_EQ(G.ScreenShadow(17, 0), TitleTile('I')) << c.what;
        for (int k = 0; k < 4; ++k) {
            const std::string line = (c.reset ? kResetTable : kOldTable)[k];
            for (int x = 0; x <= 23; ++x)
                EXPECT_EQ(G.ScreenShadow(x, 8 + k), TitleTile(line[static_cast<std::size_t>(x)]))
                    << c.what << ": line " << k + 1 << ", cell " << x;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace torveld3
