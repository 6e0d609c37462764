// DOS file names on the host's file system: a name matches a directory
// entry whatever the case of its letters, "\" separates directories, and a
// drive "C:" is the current one. Relative names start at the DOS current
// directory of the run.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// The host path of an existing file or directory; fails the program with
// "Bad file name", "Path not found" or "File not found".
std::filesystem::path ResolveExisting(std::string_view name);
// The host path a file of that name is created at: an existing entry whatever
// its case, else the name as given in an existing directory.
std::filesystem::path ResolveForCreate(std::string_view name);
// Like ResolveExisting, but nothing when it does not exist (no failure for a
// missing file or directory; a bad name still fails).
std::optional<std::filesystem::path> FindEntry(std::string_view name);
// The directory a name's last part lives in, resolved; nothing if missing.
std::optional<std::filesystem::path> ResolveDirectoryOf(std::string_view name, std::string& lastPart);
// FindEntry and ResolveDirectoryOf with relative names starting at `start`
// instead of the DOS current directory (platform/pc/drive.h looks in both
// folders of the drive this way).
std::optional<std::filesystem::path> FindEntryFrom(const std::filesystem::path& start, std::string_view name);
std::optional<std::filesystem::path> ResolveDirectoryFrom(const std::filesystem::path& start,
                                                          std::string_view name, std::string& lastPart);

// DOS wildcard match of one name part ("*" and "?"), letters in any case.
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

}  // namespace platform
