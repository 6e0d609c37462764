// What happens to a file once its host path is known: opening it for
// reading within the size limit, and replacing it safely on a save (a fresh
// temporary file beside it, flushed to disk, renamed over it). Failures come
// back as the DOS message that names them; nothing here ends the program.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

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

// A save in progress: the new contents go to `temporary` until Commit.
struct Replacement {
    std::FILE* file = nullptr;
    std::filesystem::path temporary;
};

// Creates a temporary file of its own beside `target` (never through a link
// planted at its name), with the mode of the old target, and removes what
// crashed saves of the same target left behind.
bool BeginReplacement(const std::filesystem::path& target, Replacement& out, std::string& error);
// Flushes the temporary file to disk, renames it over `target` and flushes
// the folder; on failure the temporary file is removed and the old target
// stays as it was. Closes the file either way.
bool CommitReplacement(Replacement& r, const std::filesystem::path& target, std::string& error);
// Drops a replacement without touching the target.
void AbandonReplacement(Replacement& r);

}  // namespace platform
