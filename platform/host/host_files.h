// What happens to a file once its host path is known: opening it for
// reading within the size limit, and the one way every file the program
// writes is saved: a fresh temporary file beside it, flushed to disk, then
// renamed over it (or, for a file that must not replace another, under the
// first free name). Failures come back as the DOS message that names them;
// nothing here ends the program.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// No file the program reads comes near this size (the largest is 25 KB);
// a larger one is damaged, or a device, and is refused before it is read.
constexpr std::uintmax_t kLargestReadFile = 4 * 1024 * 1024;

// The DOS message for a host error number.
std::string MessageForError(int error);

// Opens an existing regular file (a link is followed to one) in the C
// stream `mode` ("rb", "r+b"); a directory, a device, a pipe or a file over
// kLargestReadFile is refused. Nothing and `error` set on failure.
std::FILE* OpenExistingFile(const std::filesystem::path& path, const char* mode, std::string& error);

// Creates a new, empty file for reading and writing; fails (with errno set)
// when anything, a link included, is at the name already.
std::FILE* CreateEmptyFile(const std::filesystem::path& path);

// Makes `folder` and the folders above it that are missing, each readable
// by its owner only. False, and `error` set, when that fails.
bool MakeFolders(const std::filesystem::path& folder, std::string& error);

// A save in progress: the new contents go to `temporary` until Commit.
struct Replacement {
    std::FILE* file = nullptr;
    std::filesystem::path temporary;
};

// Creates a temporary file beside `target`, named for this process and this
// save (never through a link planted at its name), with the permissions of
// the old target, and removes what saves of the same target left behind
// when their process died. Two copies of the program saving one file at
// once each write their own temporary file: the file ends up whole, as one
// of them wrote it.
bool BeginReplacement(const std::filesystem::path& target, Replacement& out, std::string& error);
// Flushes the temporary file to disk, renames it over `target` and flushes
// the folder; on failure the temporary file is removed and the old target
// stays as it was. Closes the file either way.
bool CommitReplacement(Replacement& r, const std::filesystem::path& target, std::string& error);
// The same for a new file: the first of `names` at which nothing is (not
// even a link) becomes the file, `taken`; nothing is ever replaced. When
// every name is taken (`error` is then kNoFreeName), or on failure, nothing
// is left.
inline constexpr std::string_view kNoFreeName = "every name is taken";
bool CommitUnderFreeName(Replacement& r, const std::vector<std::filesystem::path>& names,
                         std::filesystem::path& taken, std::string& error);
// Drops a replacement without touching the target.
void AbandonReplacement(Replacement& r);

// A whole save of `bytes` as `target`, through the steps above.
bool SaveWholeFile(const std::filesystem::path& target, std::string_view bytes, std::string& error);

// Whether a save waits until the disk holds it (the file and its folder
// flushed), so that it survives a power cut; on by default. A headless run
// is a test or a check, thousands of saves into folders made for it: its
// saves stay whole or nothing, but do not wait for the disk.
void SetSavesWaitForDisk(bool wait);

}  // namespace platform
