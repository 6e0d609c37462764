// A headless run of the front end in a private copy of the game directory,
// in VGA with the real tiles, starting from a fresh game state.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "fresh_game.h"
#include "platform/harness.h"
#include "tests/support/headless_run.h"
#include "torveld3/display.h"
#include "torveld3/state.h"

namespace torveld3::testing {

class FrontEndRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("torveld3_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        for (const char* file : {"VGA.DAT", "TORVELD3.DOC", "TORVELD3.HSC"}) {
            std::filesystem::copy_file(std::filesystem::path(TORVELD_GAME_DIR) / file, dir_ / file);
        }
        old_dir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(old_dir_);
        std::filesystem::remove_all(dir_);
    }

    // Runs `body` after selecting the graphics mode; returns the run's status.
    // The test fails unless the run ends as `expected`.
    int Run(const std::string& script, const std::function<void()>& body,
            torveld_test::Expected expected = torveld_test::kReturns,
            std::source_location where = std::source_location::current()) {
        return torveld_test::RunProgram(
            script,
            [&] {
                StartFreshInVga();
                body();
            },
            expected, "", where);
    }

    void WriteFile(const std::string& name, const std::string& bytes) {
        std::ofstream out(dir_ / name, std::ios::binary);
        out << bytes;
    }
    std::string ReadFile(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> DirectoryEntries() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename());
        return names;
    }

    // The tiles that screen row y shows from cell x on, as the characters
    // they stand for ('?' where the tile is no text tile).
    static std::string RowText(int x, int y, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += TileChar(G.ScreenShadow(x + i, y));
        return text;
    }
    static char TileChar(int tile) {
        for (int c = 32; c < 127; ++c) {
            if (c >= 'a' && c <= 'z') continue;
            if (G.CharTile(c) == tile && tile > 0) return static_cast<char>(c);
        }
        return '?';
    }

private:
    std::filesystem::path dir_;
    std::filesystem::path old_dir_;
};

}  // namespace torveld3::testing
