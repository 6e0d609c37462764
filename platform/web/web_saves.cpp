/*
 * Copies committed files into the save folder and, in the other direction, the named saves back
 * out to a folder of the caller's choice.
 */
#include "platform/web/web_saves.h"

#include <cstdio>

#include "platform/identity.h"
#include "platform/web/web_host.h"

namespace platform {

namespace {
const std::filesystem::path kSaveFolder = "/save";
}  // namespace

void KeepInBrowser(const std::filesystem::path& file) {
    std::error_code ec;
    const std::string name = file.filename().string();
    // For "a.dat" this is "/save/.a.dat.new": in the same folder as the save, so the rename stays
    // within one directory, and a copy that fails halfway leaves the earlier save untouched.
    const auto temporary = kSaveFolder / ("." + name + ".new");
    std::filesystem::copy_file(file, temporary, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) std::filesystem::rename(temporary, kSaveFolder / name, ec);
    if (ec) {
        Complain("cannot keep %s in the browser: %s\n", name.c_str(), ec.message().c_str());
        torveld_save_failed(name.c_str());
        return;
    }
    torveld_sync_saves(name.c_str());
}

void RestoreSaves(const std::vector<std::string>& names, const std::filesystem::path& to) {
    for (const auto& name : names) {
        std::error_code ec;
        const auto saved = kSaveFolder / name;
        // Only a plain file: a folder or a link under that name is no save.
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(saved, ec))) continue;
        std::filesystem::copy_file(saved, to / name, std::filesystem::copy_options::overwrite_existing, ec);
        // The error belongs to this name alone; the loop goes on with the next.
        if (ec) Complain("cannot read %s from the browser: %s\n", name.c_str(), ec.message().c_str());
    }
}

}  // namespace platform
