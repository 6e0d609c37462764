/*
 * Gives each reading program a private folder, a headless run and a way to report. WriteInput puts
 * the input in the folder, RunReader runs a reader there, and ExpectStopOneOf then judges the
 * message that run left in the platform. Broken checks end in Finding, which aborts. The process's
 * current folder is the shared state.
 */
#include "fuzz_reader.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/harness.h"
#include "platform/headless/script.h"
#include "platform/pc/keyboard.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// Deletes whatever folder is current at exit, so nothing may move elsewhere after EnterOwnFolder.
void RemoveFolder() {
    std::error_code ec;
    fs::remove_all(fs::current_path(ec), ec);
}

// In memory where the host has such a folder: writing the input thousands
// of times a second must not reach a disk.
fs::path TemporaryFolder() {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec)) return "/dev/shm";
    return fs::temp_directory_path();
}

void EnterOwnFolder() {
    static const bool entered = [] {
        std::string pattern = (TemporaryFolder() / "torveld_read_XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern then holds the real name.
        if (!mkdtemp(pattern.data())) std::abort();
        fs::current_path(pattern);
        // Registered only after the move, or an early exit would delete the starting folder.
        std::atexit(RemoveFolder);
        return true;
    }();
    (void)entered;
}

}  // namespace

void WriteInput(const std::string& name, std::string_view bytes) {
    EnterOwnFolder();
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int RunReader(const std::function<void()>& reader) {
    EnterOwnFolder();
    return platform::RunHeadless("", reader);
}

// With an empty list, any stop message is a finding.
void ExpectStopOneOf(std::initializer_list<std::string_view> expected) {
    const std::string message = platform::StopMessage();
    if (message.empty()) return;
    for (std::string_view e : expected)
        if (std::string_view(message).starts_with(e)) return;
    Finding("the run ended with: " + message);
}

void Finding(const std::string& what) {
    std::printf("finding: %s\n", what.c_str());
    // abort need not flush stdout, so the message could be lost.
    std::fflush(stdout);
    std::abort();
}

std::string CheckKeyName(const std::string& key) {
    const std::string name = platform::NameOfKey(key);
    if (name.empty()) return name;
    std::vector<platform::ScriptCommand> commands;
    std::string error;
    if (!platform::ParseScript("key " + name + "\n", commands, error) || commands.size() != 1 ||
        commands[0].Keys() != std::vector<std::string>{key})
        Finding("the key named " + name + " does not read back as itself");
    return name;
}

std::string Text(const std::uint8_t* data, std::size_t size) {
    // The explicit size keeps zero bytes in the input.
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
