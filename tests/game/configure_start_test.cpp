// The command-line help, the diskette question and the configuration file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "configure_fixture.h"

namespace torveld3::testing {
namespace {

using ConfigureStart = ConfigureRun;

TEST_F(ConfigureStart, HelpOnTheCommandLineShowsTheOptionsAndEnds) {
    // The options are found anywhere in the command line and in either case: "x/hy" counts because
    // of its "/h", and "PLAY HELP NOW" because of the word in its middle.
    for (const std::string tail : {"/?", "/H", "HELP", "help", "/h", "/?X", "PLAY HELP NOW", "x/hy"}) {
        // The script presses no key, so the help has to end the program by itself, before the
        // diskette question.
        const int status = Run("wait 1\n", tail, torveld_test::EndsWith(0));
        EXPECT_EQ(status, 0) << tail;
        EXPECT_FALSE(returned_) << tail;
        const std::string dump = platform::TextDump();
        const std::vector<std::string> rows = {"",
                                               "Torveld3 Command line options:",
                                               "",
                                               "/? or /H or HELP for this screen.",
                                               "Anything else to redo all settings.",
                                               ""};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string row = RowOf(dump, static_cast<int>(i) + 1);
            EXPECT_EQ(row.substr(0, rows[i].size()), rows[i]) << tail << ", row " << i + 1;
            // The rest of the row must be blank. For the empty entries this covers the whole row.
            EXPECT_EQ(row.find_first_not_of(' ', rows[i].size()), std::string::npos)
                << tail << ", row " << i + 1;
        }
        EXPECT_EQ(dump.find("diskette"), std::string::npos) << tail;
    }
}

// write_protected is compared only when Configure returns; Esc ends the program and leaves no
// answer to check.
struct DisketteCase {
    std::string keys;
    bool returns;
    int write_protected;
};

// Only Y, N and Esc settle the question, the letters in either case. Other keys are passed over:
// after q, Enter and Space it is still waiting, and the y that follows sets the flag to 1.
TEST_F(ConfigureStart, DisketteQuestion) {
    WriteFile("TORVELD3.CFG", "VGA SPEAKER\r\n");  // no dialog follows
    const std::vector<DisketteCase> cases = {
        {"key Y", true, 1},
        {"key y", true, 1},
        {"key N", true, 0},
        {"key n", true, 0},
        {"key q\nkey Enter\nkey Space\nkey y", true, 1},
        {"key Esc", false, 0},
        {"key a\nkey Esc", false, 0},
    };
    for (const auto& c : cases) {
        // The dump is the first script line, so it catches the question before any answer.
        const int status = Run("text " + DumpPath() + "\n" + c.keys + "\nwait 1\n", "",
                               c.returns ? torveld_test::kReturns : torveld_test::EndsWith(0));
        EXPECT_EQ(status, 0) << c.keys;
        EXPECT_EQ(returned_, c.returns) << c.keys;
        if (c.returns) {
            EXPECT_EQ(G.WriteProtected, c.write_protected) << c.keys;
        }
        // The question is 52 characters long and must start in the first column of row 2.
        EXPECT_EQ(DumpedRow(2).substr(0, 52), "Are you playing on a write protected diskette? <Y/N>")
            << c.keys;
        EXPECT_EQ(ReadFile("TORVELD3.CFG"), "VGA SPEAKER\r\n") << c.keys;
    }
}

struct FileCase {
    std::string bytes;
    int graphics, sound;
};

// The mode and the sound are looked up separately in the first line, and a name that is not found
// leaves 0. "VGA CGA" gives kCga because CGA is tested first, and "SPEAKER NONE" gives 0 because
// NONE is.
TEST_F(ConfigureStart, FileLineSetsTheModeAndTheSound) {
    const std::vector<FileCase> cases = {
        {"VGA SPEAKER\r\n", kVga, 1},
        {"EGA ADLIB\r\n", kEga, 1},
        {"CGA NONE\r\n", kCga, 0},
        {"VGA CGA\r\n", kCga, 0},                  // names tested in the order CGA, EGA, VGA
        {"SPEAKER NONE\r\n", 0, 0},                // NONE before SPEAKER
        {"vga speaker\r\n", 0, 0},                 // names are compared as written
        {"XXVGAXX\r\n", kVga, 0},                  // anywhere in the line
        {"EGA NONE\r\nVGA SPEAKER\r\n", kEga, 0},  // only the first line counts
        {"\r\n", 0, 0},
        {"", 0, 0},                // an empty file reads as an empty line
        {"VGA SPEAKER", kVga, 1},  // no line end
    };
    for (const auto& c : cases) {
        // Writing replaces the whole file, so nothing has to be removed between cases.
        WriteFile("TORVELD3.CFG", c.bytes);
        const int status = Run("key N\nwait 1\n");
        EXPECT_EQ(status, 0) << c.bytes;
        EXPECT_TRUE(returned_) << c.bytes;
        EXPECT_EQ(G.GraphicsMode, c.graphics) << c.bytes;
        EXPECT_EQ(G.SoundOn, c.sound) << c.bytes;
        // The title would be on the screen had the dialog opened. Even an empty file keeps it
        // away: what counts is that the file exists, not what it says.
        EXPECT_EQ(platform::TextDump().find("Configuration"), std::string::npos) << c.bytes << ": no dialog";
        EXPECT_EQ(ReadFile("TORVELD3.CFG"), c.bytes) << "read only";
    }
}

// A missing file or a command line of any length is enough to open the dialog. Three blanks count
// as a command line, and "/X" is not taken for a help option.
TEST_F(ConfigureStart, DialogAppearsWithoutAFileOrWithACommandLine) {
    struct DialogCase {
        bool file;
        std::string tail;
    };
    for (const auto& c : std::vector<DialogCase>{
             {false, ""}, {true, "X"}, {true, "/X"}, {false, "ANYTHING"}, {true, "   "}}) {
        std::filesystem::remove(dir_ / "TORVELD3.CFG");
        if (c.file) WriteFile("TORVELD3.CFG", "EGA NONE\r\n");
        // The dump has to come before Esc, which closes the dialog so that Configure can return.
        Run("key N\nwait 1\ntext " + DumpPath() + "\nkey Esc\nwait 1\n", c.tail);
        EXPECT_TRUE(returned_) << c.tail;
        EXPECT_NE(DumpedRow(3).find("Torveld3  Configuration"), std::string::npos) << c.file << " " << c.tail;
    }
}

}  // namespace
}  // namespace torveld3::testing
