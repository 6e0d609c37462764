#include "platform/host/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/folders.h"
#include "platform/host/host_files.h"
#include "platform/identity.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
constexpr int kMaxDamagedCopies = 999;

// The first name beside `path` that no file has, for keeping a damaged
// file; empty when every one is taken.
std::string FreeDamagedName(const std::string& path) {
    std::error_code ec;
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string name = path + ".damaged" + (n == 1 ? "" : "." + std::to_string(n));
        if (!fs::exists(fs::symlink_status(name, ec))) return name;
    }
    return {};
}

// The file as it is now: its text, or why it may not be read and written.
struct OnDisk {
    bool exists = false;
    std::string text;
    std::string refused;   // why it is left alone: unreadable, or no text
    bool damaged = false;  // no text: may be renamed aside
    bool read_only = false;
};

OnDisk Look(const std::string& path) {
    OnDisk d;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) d.refused = std::string("cannot be read (") + std::strerror(errno) + ")";
        d.exists = errno != ENOENT;
        return d;
    }
    d.exists = true;
    d.read_only = (st.st_mode & S_IWUSR) == 0;
    if (!S_ISREG(st.st_mode)) {
        d.refused = "is not a file";
        return d;
    }
    // The player took the right to read it away: it is not ours to read.
    std::ifstream in(path, std::ios::binary);
    if ((st.st_mode & S_IRUSR) == 0 || !in) {
        d.refused = std::string("cannot be read (") +
                    ((st.st_mode & S_IRUSR) == 0 ? "no read permission" : std::strerror(errno)) + ")";
        return d;
    }
    // A settings file is a few hundred bytes; a huge one is not read whole.
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) {
        d.refused = "is damaged (larger than " + std::to_string(kMaxFileBytes) + " bytes)";
        d.damaged = true;
        return d;
    }
    std::ostringstream text;
    text << in.rdbuf();
    d.text = text.str();
    if (d.text.find('\0') != std::string::npos) {
        d.refused = "is damaged (not a text file)";
        d.damaged = true;
    }
    return d;
}

}  // namespace

std::string SettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    fs::path base;
    if (config != nullptr && config[0] == '/') {
        base = config;
    } else {
        const fs::path home = HomeFolder();
        if (home.empty()) return {};
        base = home / ".config";
    }
    const std::string folder(TheIdentity().folder);
    return (base / folder / (folder + ".ini")).string();
}

LoadedSettings ReadSettingsFile(const std::string& path) {
    LoadedSettings loaded;
    if (path.empty()) return loaded;
    const OnDisk disk = Look(path);
    const std::string file = "the settings file " + path;
    if (disk.damaged) {
        // Renamed aside, so that the next save starts afresh and loses
        // nothing the player wrote; never over a copy kept before.
        const std::string kept = FreeDamagedName(path);
        std::error_code ec;
        if (!kept.empty()) fs::rename(path, kept, ec);
        loaded.messages.push_back(file + " " + disk.refused + "; using the defaults, " +
                                  (kept.empty()
                                       ? "the file is left as it is (" + std::to_string(kMaxDamagedCopies) +
                                             " damaged copies are kept already)"
                                   : ec ? "the file is left as it is (" + ec.message() + ")"
                                        : "the file is kept as " + kept));
    } else if (!disk.refused.empty()) {
        loaded.messages.push_back(file + " " + disk.refused + "; using the defaults");
    } else if (disk.exists) {
        std::vector<std::string> problems;
        loaded.settings = ParseSettings(disk.text, &problems);
        for (const std::string& p : problems) loaded.messages.push_back(file + ", " + p + "; skipped");
    }
    for (const std::string& m : loaded.messages) Complain("%s\n", m.c_str());
    return loaded;
}

Settings LoadSettings(const std::string& path) { return ReadSettingsFile(path).settings; }

bool SaveSettingsChanges(const std::string& path, const Settings& before, const Settings& after) {
    if (SettingsText(before) == SettingsText(after)) return true;
    const OnDisk disk = Look(path);
    std::string refused = disk.refused;
    if (refused.empty() && disk.read_only) refused = "is read-only";
    if (!refused.empty()) {
        Complain("the settings file %s %s: it is left alone, and this run's changes are not saved\n",
                 path.c_str(), refused.c_str());
        return false;
    }
    return SaveSettingsText(path, MergeChanges(disk.text, before, after));
}

bool SaveSettings(const std::string& path, const Settings& settings) {
    return SaveSettingsText(path, SettingsText(settings));
}

bool SaveSettingsText(const std::string& path, const std::string& text) {
    // Saved as every file the program writes: whole or not at all.
    std::string error;
    if (!MakeFolders(fs::path(path).parent_path(), error) || !SaveWholeFile(path, text, error)) {
        Complain("cannot save the settings to %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
