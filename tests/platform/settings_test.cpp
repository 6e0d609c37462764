// The port's settings file: what is written reads back the same, a damaged
// file gives the defaults and is kept, and the command line wins over it.
#include "platform/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/harness.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

class SettingsFile : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("torveld3-settings-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        path_ = (dir_ / "torveld3" / "torveld3.ini").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Write(const std::string& text) {
        fs::create_directories(fs::path(path_).parent_path());
        std::ofstream(path_, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(fs::path(path_).parent_path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(SettingsFile, WhatIsSavedReadsBackTheSameAndLeavesNoTemporaryFile) {
    Settings s = DefaultSettings();
    s.window_x = -20;
    s.window_y = 40;
    s.window_width = 1280;
    s.window_height = 960;
    s.fullscreen = true;
    s.scale = 3;
    s.filter = "linear";
    s.volume = 0;
    s.muted = true;
    s.low_pass = false;
    s.pause_on_focus_loss = false;
    s.keys = {{"W", "Up"}, {"Keypad +", "F"}, {"Q", ""}};
    s.gamepad_play["a"] = "Space";
    s.gamepad_play["x"] = "";  // unbound
    s.gamepad_menu["y"] = "Y";
    ASSERT_TRUE(SaveSettings(path_, s));  // the folder does not exist yet
    EXPECT_EQ(Files(), std::vector<std::string>{"torveld3.ini"});
    EXPECT_EQ(LoadSettings(path_), s) << Read(path_);

    // Saved again over the old file, the defaults come back as defaults.
    ASSERT_TRUE(SaveSettings(path_, DefaultSettings()));
    EXPECT_EQ(LoadSettings(path_), DefaultSettings());
    EXPECT_EQ(Files(), std::vector<std::string>{"torveld3.ini"});
}

TEST_F(SettingsFile, AMissingFileGivesTheDefaultsSilently) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadSettings(path_), DefaultSettings());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(SettingsFile, ADamagedFileGivesTheDefaultsAMessageAndIsKept) {
    const char* damaged[] = {
        "[sound]\nvolume = 101\n",
        "[sound]\nvolume = loud\n",
        "[window]\nscale = 17\n",
        "[window]\nfilter = blurry\n",
        "[window]\nx = 10px\n",
        "[colour]\nred = 1\n",
        "[sound]\nbass = 1\n",
        "[keys]\nW = NoSuchKey\n",
        "[gamepad]\nz = Enter\n",
        "[gamepad.menu]\na = Sideways\n",
        "[focus]\npause_on_focus_loss = maybe\n",
        "just some text\n",
        "[sound\nvolume = 20\n",
        // A continued line of a long key name: the reader cuts the name
        // after 49 characters, here at a blank, which could not be written.
        "[keys]\nKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK xyz = Up\n  Down\n",
    };
    for (const char* text : damaged) {
        fs::remove_all(dir_);
        // A good line before the damage is not taken either.
        const std::string file = std::string("[sound]\nlow_pass = false\n") + text;
        Write(file);
        testing::internal::CaptureStderr();
        EXPECT_EQ(LoadSettings(path_), DefaultSettings()) << text;
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find("damaged"), std::string::npos) << text;
        EXPECT_NE(message.find(path_), std::string::npos) << text;
        EXPECT_FALSE(fs::exists(path_)) << text;
        EXPECT_EQ(Read(path_ + ".damaged"), file) << text;
    }
    // A file with a zero byte is no text: the reader would stop there.
    Settings s;
    std::string error;
    EXPECT_FALSE(ParseSettings(std::string("[sound]\nlow_pass = false\n\0[nonsense", 35), s, error));
    EXPECT_EQ(error, "not a text file");
    // Nor is a huge file read whole.
    fs::remove_all(dir_);
    Write("[sound]\n" + std::string(100 * 1024, ';') + "\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadSettings(path_), DefaultSettings());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("larger than"), std::string::npos);
    EXPECT_TRUE(fs::exists(path_ + ".damaged"));
    // A second damaged file does not replace the first one kept.
    Write("[sound]\nvolume = 999\n");
    testing::internal::CaptureStderr();
    LoadSettings(path_);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Read(path_ + ".damaged.2"), "[sound]\nvolume = 999\n");
}

TEST_F(SettingsFile, TheFileIsFoundUnderTheConfigFolder) {
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = oldConfig ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    EXPECT_EQ(SettingsPath(), path_);
    setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    EXPECT_NE(SettingsPath(), "relative/is/ignored/torveld3/torveld3.ini");
    if (oldConfig) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

TEST_F(SettingsFile, TheCommandLineWinsOverTheFileAndHeadlessRunsReadNone) {
    Write("[window]\nscale = 2\nfullscreen = true\nfilter = nearest\n[sound]\nvolume = 30\n");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = oldConfig ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    const auto parse = [](std::vector<std::string> args) {
        args.insert(args.begin(), "torveld3");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        int status = 0;
        return ParseOptions(static_cast<int>(argv.size()), argv.data(), status);
    };
    const auto fromFile = parse({});
    const auto overridden = parse({"--volume", "70", "--scale", "4", "--filter", "linear"});
    const auto headless = parse({"--headless"});
    if (oldConfig) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");

    ASSERT_TRUE(fromFile && overridden && headless);
    EXPECT_EQ(fromFile->volume, 30);
    EXPECT_EQ(fromFile->scale, 2);
    EXPECT_TRUE(fromFile->fullscreen);
    EXPECT_EQ(fromFile->filter, ScaleFilter::kNearest);
    EXPECT_EQ(fromFile->settings_file, path_);
    EXPECT_EQ(overridden->volume, 70);
    EXPECT_EQ(overridden->scale, 4);
    EXPECT_TRUE(overridden->fullscreen);
    EXPECT_EQ(overridden->filter, ScaleFilter::kLinear);
    EXPECT_EQ(overridden->settings.volume, 30);  // what is saved back stays the file's
    EXPECT_EQ(headless->volume, 100);
    EXPECT_EQ(headless->scale, 0);
    EXPECT_EQ(headless->filter, ScaleFilter::kSharp);
    EXPECT_EQ(headless->settings_file, "");
}

}  // namespace
}  // namespace platform
