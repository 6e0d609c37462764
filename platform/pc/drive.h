// Drive C: as two layers (platform/host/folders.h): the one place where a DOS
// name becomes the host path a file operation uses. The DOS current
// directory lies in the writable folder; a relative name is looked for there
// first and then at the same place in the data folder. Absolute names
// ("\DIR\FILE") name the host's own folders and have one layer only.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {

// The path to read an existing file from: the writable layer's, else the
// data layer's. A missing file lists the folders searched on stderr and
// fails the program as DOS does ("File not found", "Path not found").
std::filesystem::path PathToRead(std::string_view name);
// The path a new or replaced file is written to: always the writable layer.
std::filesystem::path PathToWrite(std::string_view name);
// For a file opened to read and write: the existing one (either layer),
// else a new one in the writable layer.
std::filesystem::path PathToUpdate(std::string_view name);

// Where relative names start, in the order they are looked for: the DOS
// current directory, then the same folder in the data layer if it differs.
std::vector<std::filesystem::path> LayerStarts();

// Writes to stderr which folders were searched for `name`.
void ReportFoldersSearched(std::string_view name);

}  // namespace platform
