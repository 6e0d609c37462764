// Start-up configuration runs in a scratch directory that holds the help
// file and whatever configuration and high-score files a case puts there.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cua/toolkit_state.h"
#include "platform/harness.h"
#include "tests/support/headless_run.h"
#include "torveld3/configure.h"
#include "torveld3/state.h"

namespace torveld3::testing {

class ConfigureRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("cuab_configure_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::ifstream in(std::string(TORVELD_SOURCE_DIR) + "/data/TORVELD3.HLP", std::ios::binary);
        std::string help;
        for (char c : std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())) {
            if (c == '\n') help += '\r';
            help += c;
        }
        WriteFile("TORVELD3.HLP", help);
        old_dir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(old_dir_);
        std::filesystem::remove_all(dir_);
        std::filesystem::remove(DumpPath());
    }

    // Runs Configure with the command tail; returns the exit status, and in
    // `returned` whether Configure came back (rather than ending the program).
    // The test fails unless the run ends as `expected`.
    int Run(const std::string& script, const std::string& tail = "",
            torveld_test::Expected expected = torveld_test::kReturns,
            std::source_location where = std::source_location::current()) {
        returned_ = false;
        return torveld_test::RunProgram(
            script,
            [&] {
                G.GraphicsMode = kNoGraphicsMode;
                G.SoundOn = 0;
                G.WriteProtected = 0;
                cua::ResetToolkitState();
                Configure();
                returned_ = true;
            },
            expected, tail, where);
    }

    void WriteFile(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Beside the directory, so that it never shows among its entries.
    std::string DumpPath() const { return dir_.string() + ".dump.txt"; }
    // The text of row `row` (1..25) of a dump file or of the last run's screen.
    static std::string RowOf(const std::string& dump, int row) {
        std::size_t start = 0;
        for (int r = 1; r < row && start != std::string::npos; ++r) {
            start = dump.find('\n', start);
            if (start != std::string::npos) ++start;
        }
        if (start == std::string::npos) return "";
        const std::size_t end = dump.find('\n', start);
        return dump.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    std::string Dumped() const {
        std::ifstream in(DumpPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string DumpedRow(int row) const { return RowOf(Dumped(), row); }

    // A click as a hand makes it: press, hold and release, each seen by its
    // own poll of the mouse, and a pause for the dialog to take it.
    static std::string Click(int column, int row) {
        return "mouse " + std::to_string(column) + " " + std::to_string(row) +
               "\npress left\nwait 0.2\nrelease left\nwait 0.5";
    }

    std::filesystem::path dir_;
    bool returned_ = false;

private:
    std::filesystem::path old_dir_;
};

}  // namespace torveld3::testing
