/*
 * Decides which host file a DOS name means when the drive is made of two folders. LayerStarts puts
 * the current directory first and its counterpart in the data folder second, and the first hit
 * wins, so a file in the former hides its namesake in the latter. Reading and updating search
 * both; PathToWrite resolves against the current directory only.
 */
#include "platform/pc/drive.h"

#include <cstdio>
#include <string>

#include "platform/pc/dos_names.h"
#include "platform/pc/runtime.h"

namespace platform {
namespace {

// The drive prefix is skipped first: "C:\X" is absolute, "C:X" is not.
bool Absolute(std::string_view name) {
    if (name.size() >= 2 && name[1] == ':') name.remove_prefix(2);
    return !name.empty() && (name[0] == '\\' || name[0] == '/');
}

std::optional<std::filesystem::path> FindInLayers(std::string_view name) {
    if (Absolute(name)) return FindEntry(name);
    for (const auto& start : LayerStarts()) {
        if (auto found = FindEntryFrom(start, name)) return found;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::filesystem::path> LayerStarts() {
    const Runtime& rt = Rt();
    std::vector<std::filesystem::path> starts{rt.current_dir};
    // The DOS current directory's place relative to the writable folder,
    // if it lies inside it (a CD can leave it).
    const auto inside = rt.current_dir.lexically_relative(rt.folders.writable);
    if (rt.folders.data.empty() || rt.folders.data == rt.folders.writable || inside.empty() ||
        *inside.begin() == "..") {
        return starts;
    }
    // With writable /w, data /d and current directory /w/SUB, the second start is /d/SUB; at /w
    // itself it is /d.
    starts.push_back(inside == "." ? rt.folders.data : (rt.folders.data / inside).lexically_normal());
    return starts;
}

std::filesystem::path PathToRead(std::string_view name) {
    if (auto found = FindInLayers(name)) return *found;
    // Must come before ResolveExisting, which ends in the failure.
    ReportFoldersSearched(name);
    // The failure itself, with DOS's words for it.
    return ResolveExisting(name);
}

std::filesystem::path PathToWrite(std::string_view name) { return ResolveForCreate(name); }

std::filesystem::path PathToUpdate(std::string_view name) {
    if (auto found = FindInLayers(name)) return *found;
    return PathToWrite(name);
}

void ReportFoldersSearched(std::string_view name) {
    std::string folders;
    if (Absolute(name)) {
        folders = "/";
    } else {
        for (const auto& start : LayerStarts()) folders += (folders.empty() ? "" : ", ") + start.string();
    }
    // The length is passed because a string_view need not end in a null.
    std::fprintf(stderr, "%.*s was looked for in: %s\n", static_cast<int>(name.size()), name.data(),
                 folders.c_str());
    std::fflush(stderr);
}

}  // namespace platform
