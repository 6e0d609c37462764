/*
 * Runs the game headless, again and again in one process, inside a temporary folder that is put
 * back in order before each run. The first PrepareFolder call loads the shipped files into memory,
 * makes the folder and moves the process into it; later calls rewrite the files from memory.
 * PrepareFolder therefore has to come before RunGame. SplitEvents turns raw input into script
 * lines for RunGame and a file for PrepareFolder.
 */
#include "fuzz_game.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/harness.h"
#include "torveld3/program.h"
#include "torveld3/start_up.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The shipped data files, kept in memory, and this process's folder.
struct GameFolder {
    fs::path dir;
    std::map<std::string, std::string> shipped;
};

// Deletes whatever folder the process is in at exit, so nothing may change the current folder
// after Folder() has set it.
void RemoveFolder() {
    std::error_code ec;
    fs::remove_all(fs::current_path(ec), ec);
}

GameFolder& Folder() {
    static GameFolder folder = [] {
        GameFolder f;
        // mkdtemp writes the final name over the X's in place, so the pattern has to be a writable
        // string.
        std::string pattern = (fs::temp_directory_path() / "torveld_fuzz_XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        f.dir = pattern;
        for (const auto& entry : fs::directory_iterator(TORVELD_GAME_DIR)) {
            // The built program is large; the self-check reads a small
            // stamped program instead.
            if (!entry.is_regular_file() || entry.path().filename() == "torveld3") continue;
            f.shipped[entry.path().filename().string()] = ReadFile(entry.path());
        }
        fs::current_path(f.dir);
        // Registered only after the move, because RemoveFolder acts on the current folder.
        std::atexit(RemoveFolder);
        torveld3::SetProgramFile(TORVELD_FUZZ_PROGRAM_FILE);
        return f;
    }();
    return folder;
}

}  // namespace

void PrepareFolder(const std::vector<FileContents>& files) {
    GameFolder& f = Folder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(f.dir, ec)) {
        // Shipped names can stay, as the next loop overwrites them in full.
        if (!f.shipped.count(entry.path().filename().string())) fs::remove_all(entry.path(), ec);
    }
    for (const auto& [name, bytes] : f.shipped) WriteFile(f.dir / name, bytes);
    // Written last so that the fuzz input wins over the shipped file of the same name.
    for (const auto& [name, bytes] : files) WriteFile(f.dir / name, bytes);
}

int RunGame(std::string_view script, std::string_view commandTail) {
    const int status = platform::RunHeadless(script, torveld3::ProgramMain, commandTail);
    // For checking that a target's seeds reach what it fuzzes.
    if (std::getenv("TORVELD_FUZZ_SHOW")) {
        std::fprintf(stderr, "exit %d, screen mode %d\n%s\n", status, platform::ScreenMode(),
                     platform::TextDump().c_str());
    }
    return status;
}

std::string AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

EventsAndFile SplitEvents(const std::uint8_t* data, std::size_t size) {
    static constexpr std::array<const char*, 20> kKeys{
        "Up", "Down", "PgUp",  "PgDn",  "Home",      "End", "Tab", "ShiftTab", "Enter", "Esc",
        "F1", "Left", "Right", "Space", "Backspace", "a",   "I",   "O",        "C",     "F10"};
    EventsAndFile out;
    if (size == 0) return out;
    // The count is capped by what is there: with 10 bytes and a first byte of 200, 9 are events
    // and the file is empty.
    const std::size_t events = std::min<std::size_t>(data[0], size - 1);
    const std::uint8_t* e = data + 1;
    // Reads 0 past the last event byte, so a click or drag cut short still gets valid cells and
    // takes nothing from the file's part.
    const auto at = [&](std::size_t i) { return i < events ? e[i] : std::uint8_t{0}; };
    // Column 1 to 80 and row 1 to 25: bytes 100 and 30 give "21 6".
    const auto cell = [&](std::size_t i) {
        return std::to_string(1 + at(i) % 80) + " " + std::to_string(1 + at(i + 1) % 25);
    };
    for (std::size_t i = 0; i < events; ++i) {
        const std::uint8_t b = e[i];
        // Bytes below 192 are keys, taken modulo 20: 45 gives index 5, "End". The next 32 values
        // are clicks and the last 32 drags.
        if (b < 0xC0) {
            out.script += std::string("key ") + kKeys[b % kKeys.size()] + "\n";
        } else if (b < 0xE0) {
            out.script += "click " + cell(i + 1) + "\n";
            // With the loop's own step a click uses three bytes and a drag five.
            i += 2;
        } else {
            out.script +=
                "mouse " + cell(i + 1) + "\npress left\nwait 0.1\nmouse " + cell(i + 3) + "\nrelease left\n";
            i += 4;
        }
        out.script += "wait 0.1\n";
    }
    out.file = AsText(data + 1 + events, size - 1 - events);
    return out;
}

}  // namespace fuzz
