// Running toolkit code on a headless machine and reading back the screen.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cua/cua.h"
#include "platform/cp437.h"
#include "platform/harness.h"
#include "platform/sys.h"
#include "platform/utf8.h"
#include "tests/support/headless_run.h"

namespace cua_test {

inline const std::string kF1 = std::string("\0\x3b", 2);

// Text page 0 as code points (code page 437 glyphs) and attributes.
struct Screen {
    std::array<std::array<char32_t, 80>, 25> glyph{};
    std::array<std::array<int, 80>, 25> attr{};

    // length cells from column, row as UTF-8.
    std::string Text(int column, int row, int length) const {
        std::string out;
        for (int c = column; c < column + length; ++c) Append(out, glyph.at(row - 1).at(c - 1));
        return out;
    }
    std::string Row(int row) const { return Text(1, row, 80); }
    int Fg(int column, int row) const { return attr.at(row - 1).at(column - 1) & 15; }
    int Bg(int column, int row) const { return (attr.at(row - 1).at(column - 1) >> 4) & 7; }
    // Number of cells on the screen that show glyph g (UTF-8 of one character).
    int Count(const std::string& g) const {
        int n = 0;
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c) n += Text(c, r, 1) == g ? 1 : 0;
        return n;
    }
    // The first row holding text, 0 when none does.
    int FindRow(const std::string& text) const {
        for (int r = 1; r <= 25; ++r)
            if (Row(r).find(text) != std::string::npos) return r;
        return 0;
    }

    static void Append(std::string& out, char32_t u) { platform::AppendUtf8(out, u == 0 ? U' ' : u); }
};

// The screen of the machine now running (inside a headless run).
inline Screen LiveScreen() {
    Screen s;
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            s.glyph[r - 1][c - 1] = platform::kCp437ToUnicode[static_cast<std::size_t>(SysCharAt(r, c, 0))];
            s.attr[r - 1][c - 1] = SysCharAt(r, c, 1);
        }
    return s;
}

inline std::vector<char32_t> DecodeUtf8(const std::string& line) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < line.size();) {
        const auto b = static_cast<unsigned char>(line[i]);
        int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        char32_t u = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < line.size(); ++k)
            u = (u << 6) | (static_cast<unsigned char>(line[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(u);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// A text dump as the harness writes it: 25 rows of glyphs, 25 rows of hex attributes.
inline Screen ParseDump(const std::string& dump) {
    Screen s;
    std::istringstream in(dump);
    std::string line;
    for (int r = 0; r < 25 && std::getline(in, line); ++r) {
        const auto glyphs = DecodeUtf8(line);
        for (std::size_t c = 0; c < 80 && c < glyphs.size(); ++c)
            s.glyph[static_cast<std::size_t>(r)][c] = glyphs[c];
    }
    for (int r = 0; r < 25 && std::getline(in, line); ++r) {
        std::string hex;
        for (char ch : line)
            if (std::isxdigit(static_cast<unsigned char>(ch))) hex += ch;
        for (std::size_t c = 0; c < 80 && 2 * c + 1 < hex.size(); ++c)
            s.attr[static_cast<std::size_t>(r)][c] = std::stoi(hex.substr(2 * c, 2), nullptr, 16);
    }
    return s;
}

inline Screen DumpedScreen() { return ParseDump(platform::TextDump()); }

// A scratch file for the script's "text" command.
inline std::string ScratchFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("cuaa_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

inline Screen ReadDumpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return ParseDump(all.str());
}

// Runs body after CUAInit on a fresh headless machine and toolkit; the test
// fails unless the run ends as `expected`. Returns the exit status.
inline int RunToolkit(const std::string& script, const std::function<void()>& body,
                      torveld_test::Expected expected = torveld_test::kReturns,
                      std::source_location where = std::source_location::current()) {
    cua::ResetToolkitState();
    return torveld_test::RunProgram(
        script,
        [&] {
            cua::CUAInit("TEST.HLP", kF1);
            body();
        },
        expected, "", where);
}

// Script that lets a waiting box settle, dumps the screen to path and answers with key.
inline std::string DumpThen(const std::string& path, const std::string& key) {
    return "wait 1\ntext " + path + "\nkey " + key + "\n";
}

// Runs call, which must refuse its arguments: the error box shows title and
// reason (each may be empty: not checked) until confirmed, then the program
// stops and call never returns.
inline void ExpectRefused(const std::function<void()>& call, const std::string& title,
                          const std::string& reason, const std::string& what) {
    const std::string dump = ScratchFile("refused.txt");
    bool returned = false;
    const int status = RunToolkit(
        DumpThen(dump, "Enter"),
        [&] {
            call();
            returned = true;
        },
        torveld_test::kStops);
    EXPECT_EQ(status, 1) << what;
    EXPECT_FALSE(returned) << what;
    const Screen s = ReadDumpFile(dump);
    if (!title.empty()) {
        EXPECT_NE(s.FindRow(title), 0) << what << ": " << title;
    }
    if (!reason.empty()) {
        EXPECT_NE(s.FindRow(reason), 0) << what << ": " << reason;
    }
    std::remove(dump.c_str());
}

}  // namespace cua_test
