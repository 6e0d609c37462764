// The settings screen runs in a scratch folder that holds its help file, and
// the settings file lives in a folder of its own there.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace setup::testing {

class SettingsRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("torveld_setup_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "config");
        std::ifstream in(std::string(TORVELD_GAME_DIR) + "/SETTINGS.HLP", std::ios::binary);
        std::ofstream(dir_ / "SETTINGS.HLP", std::ios::binary) << in.rdbuf();
        old_dir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(old_dir_);
        std::filesystem::remove_all(dir_);
    }

    std::string SettingsFile() const { return (dir_ / "config" / "torveld3.ini").string(); }
    void WriteSettingsFile(const std::string& text) const {
        std::ofstream(SettingsFile(), std::ios::binary) << text;
    }
    std::string ReadSettingsFile() const {
        std::ifstream in(SettingsFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // A click as a hand makes it: press, hold and release, each seen by its
    // own poll of the mouse, and a pause for the dialog to take it.
    static std::string Click(int column, int row) {
        return "mouse " + std::to_string(column) + " " + std::to_string(row) +
               "\npress left\nwait 0.2\nrelease left\nwait 0.5\n";
    }

    std::filesystem::path dir_;

private:
    std::filesystem::path old_dir_;
};

}  // namespace setup::testing
