// The page's save folder, which the page keeps in the browser's storage
// (IndexedDB). It only ever gives back the files the program writes: a
// name the program never writes (a data file put there by anything but the
// program) is left where it is, unread.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Keeps a file the program committed in the save folder, atomically (a
// temporary copy renamed over the old one), and has the page write the
// folder to its storage. A failure is shown in the page.
void KeepInBrowser(const std::filesystem::path& file);

// Copies the saved files among `names` into the folder `to`, over the
// data files shipped there.
void RestoreSaves(const std::vector<std::string>& names, const std::filesystem::path& to);

}  // namespace platform
