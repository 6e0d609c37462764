// A missing data file stops the game with the DOS message, the file's name
// and the routine that wanted it, on the screen and on standard error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/harness.h"
#include "tests/support/headless_run.h"
#include "torveld3/program.h"
#include "torveld3/start_up.h"

namespace torveld3 {
namespace {

namespace fs = std::filesystem;

TEST(MissingDataFile, NamesTheFileAndTheRoutine) {
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"SHAPES.DAT", "File not found: SHAPES.DAT in LoadShapes"},
        {"VGA.DAT", "File not found: VGA.DAT in LoadTiles"},
    };
    const fs::path game = TORVELD_GAME_DIR;
    const fs::path dir = fs::temp_directory_path() / ("missing_data_" + std::to_string(::getpid()));
    const fs::path oldDir = fs::current_path();
    SetProgramFile((game / "torveld3").string());
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::copy(game, dir);
        fs::remove(dir / c.file);
        std::ofstream(dir / "TORVELD3.CFG") << "VGA NONE\r\n";
        fs::current_path(dir);
        ::testing::internal::CaptureStderr();
        // Not write-protected, then the stop waits for a key the script never gives.
        SCOPED_TRACE(c.file);
        const int status = torveld_test::RunProgram(
            "wait 2\nkey n\nwait 5\n", [] { ProgramMain(); }, torveld_test::kStops);
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string screen = platform::TextDump();
        fs::current_path(oldDir);
        EXPECT_EQ(status, 1) << c.file << "\n" << screen;
        EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
        EXPECT_NE(screen.find("Hit any key to return to system"), std::string::npos) << screen;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace torveld3
