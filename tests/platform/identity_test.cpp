// The platform names itself only by what the program says it is: another
// identity gives other folders, another settings file, another --version.
// The other platform tests run under the game's names, as its main() gives
// them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/harness.h"
#include "platform/host/folders.h"
#include "platform/host/settings.h"
#include "tests/support/identity.h"

namespace fs = std::filesystem;

namespace {

// Initialised before main() runs, so the call happens without any test asking for it; the pointer
// itself is never read.
[[maybe_unused]] testing::Environment* const kAsTheGame = testsupport::RunAs(testsupport::kGameIdentity);

constexpr std::array<const char*, 1> kOtherFiles = {"OTHER.DAT"};
const platform::Identity kOther{"Other Game", "9.9", "othergame", kOtherFiles};

// Swaps the identity for each test and builds a small tree of program and data folders under a
// temporary root.
class AnotherIdentity : public testing::Test {
protected:
    void SetUp() override {
        platform::SetIdentity(kOther);
        // The process id keeps test processes running at the same time out of each other's tree.
        root_ = fs::temp_directory_path() / ("torveld_identity_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "usr/bin");
        fs::create_directories(root_ / "usr/share/othergame");
        fs::create_directories(root_ / "theirs");
        fs::create_directories(root_ / "ours");
        fs::create_directories(root_ / "here");
        // The file is left empty, so only its name can mark the folder.
        std::ofstream(root_ / "theirs/OTHER.DAT") << "";
        std::ofstream(root_ / "ours/SHAPES.DAT") << "";
    }
    void TearDown() override {
        fs::remove_all(root_);
        // The identity outlives the fixture, so it is put back for tests that run later in this
        // process.
        platform::SetIdentity(testsupport::kGameIdentity);
    }
    fs::path root_;
};

TEST_F(AnotherIdentity, NamesTheFoldersAndMarksTheDataFolder) {
    struct Case {
        const char* what;
        fs::path program;
        fs::path writable, data;
    };
    const fs::path here = root_ / "here";
    // OTHER.DAT is in kOtherFiles, so "theirs" serves as both folders; SHAPES.DAT is not, so
    // "ours" is passed over for the current folder.
    const Case cases[] = {
        {"installed", root_ / "usr/bin/other", "/xdg/othergame", root_ / "usr/share/othergame"},
        {"beside its own data files", root_ / "theirs/other", root_ / "theirs", root_ / "theirs"},
        {"beside the game's files, which are not its own", root_ / "ours/other", here, here},
    };
    for (const auto& c : cases) {
        const platform::Folders f = platform::ChooseFolders({c.program, here, "", "/xdg", "/home/x"});
        EXPECT_EQ(f.writable, c.writable) << c.what;
        EXPECT_EQ(f.data, c.data) << c.what;
    }
    // Here the writable folder is built from the home folder: /home/x, then .local/share, then
    // othergame.
    EXPECT_EQ(platform::ChooseFolders({root_ / "usr/bin/other", here, "", "", "/home/x"}).writable,
              "/home/x/.local/share/othergame");
}

TEST_F(AnotherIdentity, NamesTheSettingsFileAndTheVersion) {
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string saved = oldConfig ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", "/config", 1);
    EXPECT_EQ(platform::SettingsPath(), "/config/othergame/othergame.ini");
    if (oldConfig) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");

    std::vector<std::string> args = {"other", "--version"};
    std::vector<char*> argv;
    // By reference, because the pointers must lead into the strings in args, not into a loop copy.
    for (auto& a : args) argv.push_back(a.data());
    // Starts at -1 so that the 0 checked below must come from ParseOptions.
    int status = -1;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(platform::ParseOptions(static_cast<int>(argv.size()), argv.data(), status).has_value());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Other Game 9.9\n");
    EXPECT_EQ(status, 0);
}

}  // namespace
