#include "platform/host/folders.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/host/host_files.h"
#include "platform/identity.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Any one of the shipped files marks the program's folder as holding them
// (one missing file is then reported as missing, not looked for elsewhere).
constexpr std::size_t kLargestPasswordEntry = 1 << 20;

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
    if (!fs::path(clues.home).is_absolute()) return {};
    return fs::path(clues.home) / ".local" / "share" / FolderName();
}

// The home folder the password database gives this user, or nothing.
fs::path HomeOfUser() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < kLargestPasswordEntry)
        buffer.resize(buffer.size() * 2);
    if (found == nullptr || found->pw_dir == nullptr) return {};
    return found->pw_dir;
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
    // Without a home folder it stays empty: there is nowhere to write.
    return f;
}

fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && fs::path(home).is_absolute()) return home;
    fs::path user = HomeOfUser();
    return user.is_absolute() ? user : fs::path();
}

std::optional<Folders> FoldersOfThisRun(const std::string& homeOption) {
    FolderClues clues;
    std::error_code ec;
    clues.program = fs::read_symlink("/proc/self/exe", ec);
    clues.current = fs::current_path(ec);
    clues.home_option = homeOption;
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) clues.xdg_data_home = xdg;
    clues.home = HomeFolder();
    Folders f = ChooseFolders(clues);
    if (f.writable.empty()) {
        Complain(
            "no home folder to keep the files in (HOME is not set to one, nor has the user one); name a "
            "folder "
            "with --home DIR\n");
        return std::nullopt;
    }
    std::string error;
    if (!MakeFolders(f.writable, error)) {
        Complain("cannot make the folder %s: %s\n", f.writable.c_str(), error.c_str());
        return std::nullopt;
    }
    return f;
}

}  // namespace platform
