// `torveld3 --setup`: what reaches the settings file after OK and Cancel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/harness.h"
#include "settings_fixture.h"
#include "setup/settings_screen.h"
#include "tests/support/headless_run.h"

namespace setup::testing {
namespace {

using platform::Settings;
using SetupProgramRun = SettingsRun;

constexpr const char* kOwnFile = "; mine\n[sound]\nvolume = 50\n";
// What another instance wrote while the screen was open.
constexpr const char* kWrittenMeanwhile = "[sound]\nvolume = 50\nmuted = true\n[keys]\nW = Up\n";

struct FileCase {
    std::string what;
    std::string at_start;   // the file when the screen opened, "" for none
    std::string meanwhile;  // the file when the player chose, "" for as at start
    std::string keys;
    bool written;  // whether the file is written at all
};

TEST_F(SetupProgramRun, OkWritesOnlyWhatChangedIntoTheFileAsItIsThen) {
    const std::vector<FileCase> cases = {
        {"Cancel after a change", kOwnFile, "", "key Space\nkey Down\nkey Esc\n", false},
        {"OK with nothing changed", kOwnFile, "", "key Enter\n", false},
        {"OK with a change changed back", kOwnFile, "", "key Down\nkey Up\nkey Enter\n", false},
        {"OK over another instance's changes", kOwnFile, kWrittenMeanwhile, "key Tab\nkey Down\nkey Enter\n",
         true},
        {"OK without a file", "", "", "key Tab\nkey Down\nkey Enter\n", true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(SettingsFile());
        if (!c.at_start.empty()) WriteSettingsFile(c.at_start);
        const Settings opened = platform::LoadSettings(SettingsFile());
        if (!c.meanwhile.empty()) WriteSettingsFile(c.meanwhile);
        const std::string before = ReadSettingsFile();
        torveld_test::RunProgram(
            "wait 1\n" + c.keys + "wait 1\n", [&] { SetupProgram(SettingsFile(), opened); },
            torveld_test::EndsWith(0));
        if (!c.written) {
            EXPECT_EQ(ReadSettingsFile(), before) << c.what;
            continue;
        }
        // The file as it was then, with the one choice made: the filter.
        const std::string then = (dir_ / "then.ini").string();
        std::ofstream(then, std::ios::binary) << before;
        Settings expected = platform::LoadSettings(then);
        expected.filter = "nearest";
        EXPECT_EQ(platform::LoadSettings(SettingsFile()), expected) << c.what << "\n" << ReadSettingsFile();
    }
}

TEST_F(SetupProgramRun, TheOptionReadsTheSettingsFileInHeadlessRunsToo) {
    WriteSettingsFile("[window]\nfilter = linear\n");
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    std::filesystem::rename(dir_ / "config", dir_ / "torveld3");
    std::vector<std::string> words = {"torveld3", "--headless", "--setup"};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    int status = -1;
    const auto options = platform::ParseOptions(static_cast<int>(argv.size()), argv.data(), status);
    ::unsetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->setup);
    EXPECT_EQ(options->settings_file, (dir_ / "torveld3" / "torveld3.ini").string());
    EXPECT_EQ(options->settings.filter, "linear");
}

}  // namespace
}  // namespace setup::testing
