#include "platform/host/folders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "platform/identity.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Any one of the shipped files marks the program's folder as holding them
// (one missing file is then reported as missing, not looked for elsewhere).
bool HoldsData(const fs::path& dir) {
    std::error_code ec;
    const auto files = TheIdentity().data_files;
    return !dir.empty() && std::any_of(files.begin(), files.end(),
                                       [&](const char* name) { return fs::is_regular_file(dir / name, ec); });
}

fs::path FolderName() { return fs::path(TheIdentity().folder); }

bool Writable(const fs::path& dir) { return ::access(dir.c_str(), W_OK) == 0; }

// The per-user data folder of the XDG base directories; a relative
// $XDG_DATA_HOME is ignored, as those rules ask.
fs::path UserDataFolder(const FolderClues& clues) {
    const fs::path xdg = clues.xdg_data_home;
    if (!xdg.empty() && xdg.is_absolute()) return xdg / FolderName();
    if (clues.home.empty()) return {};
    return fs::path(clues.home) / ".local" / "share" / FolderName();
}

}  // namespace

Folders ChooseFolders(const FolderClues& clues) {
    const fs::path own = clues.program.parent_path();
    const fs::path installed = (own / ".." / "share" / FolderName()).lexically_normal();
    Folders f;
    std::error_code ec;
    const bool portable = HoldsData(own);
    const bool found = portable || fs::is_directory(installed, ec);
    f.data = portable ? own : found ? installed : clues.current;

    if (!clues.home_option.empty()) f.writable = fs::absolute(clues.home_option).lexically_normal();
    else if (!found || (portable && Writable(own))) f.writable = f.data;
    else f.writable = UserDataFolder(clues);
    // Without a home folder there is nowhere else to write.
    if (f.writable.empty()) f.writable = clues.current;
    return f;
}

std::optional<Folders> FoldersOfThisRun(const std::string& homeOption) {
    FolderClues clues;
    std::error_code ec;
    clues.program = fs::read_symlink("/proc/self/exe", ec);
    clues.current = fs::current_path(ec);
    clues.home_option = homeOption;
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) clues.xdg_data_home = xdg;
    if (const char* home = std::getenv("HOME")) clues.home = home;
    Folders f = ChooseFolders(clues);
    fs::create_directories(f.writable, ec);
    if (ec || !fs::is_directory(f.writable, ec)) {
        std::fprintf(stderr, "torveld3: cannot make the folder %s: %s\n", f.writable.c_str(),
                     ec ? ec.message().c_str() : "not a folder");
        return std::nullopt;
    }
    return f;
}

}  // namespace platform
