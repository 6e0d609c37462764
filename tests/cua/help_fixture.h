// A scratch directory holding a help file, as the current directory of the
// headless runs of one test.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

#include "toolkit_test_support.h"

namespace help_test {

// Lines joined with CR LF, as the help file lies on the disk.
inline std::string DosText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Every row of the screen with frame characters blanked, joined by blanks
// and with runs of blanks collapsed: a wrapped message reads as one text.
inline std::string ShownText(const cua_test::Screen& s) {
    std::string all;
    for (int r = 1; r <= 25; ++r) all += s.Row(r) + " ";
    for (const char* frame : {"│", "─", "┌", "┐", "└", "┘", "├", "┤", "┬", "┴", "┼", "░", "▓"}) {
        for (std::size_t p = all.find(frame); p != std::string::npos; p = all.find(frame, p))
            all.replace(p, std::string(frame).size(), " ");
    }
    std::string out;
    for (char c : all) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    return out;
}

class HelpDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("cuab_help_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }

    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // The toolkit's test runs name their help file TEST.HLP.
    void WriteHelp(const std::string& text) { WriteFile("TEST.HLP", DosText(text)); }
    std::string Dump() const { return (dir_ / "dump.txt").string(); }

    // Opens topic `code` in the help viewer with the script; returns the
    // code the viewer hands back.
    std::string OpenHelp(const std::string& code, const std::string& script, int x1 = 0, int y1 = 0,
                         int x2 = 0, int y2 = 0) {
        std::string helpCode = code;
        cua_test::RunToolkit(script, [&] {
            cua::Set("PointDeviceType MOUSE");
            cua::HelpBox(x1, y1, x2, y2, /*title=*/"", helpCode, /*textFg=*/0, /*frameFg=*/15, /*bg=*/3);
        });
        return helpCode;
    }

    // The screen dumped by the script's "text dump.txt".
    cua_test::Screen Dumped() const { return cua_test::ReadDumpFile(Dump()); }

    std::filesystem::path dir_;

private:
    std::filesystem::path previous_;
};

}  // namespace help_test
