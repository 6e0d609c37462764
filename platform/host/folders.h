// Where drive C: of the emulated PC lives on the host: two folders seen as
// one. Everything the program writes goes to the writable folder; a file is
// read from there when it is there, else from the data folder with the
// shipped data files (so a player can drop in a changed tile file).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct Folders {
    std::filesystem::path writable;  // the program's output, and its files first
    std::filesystem::path data;      // the shipped data files, read only
};

// What the choice of folders looks at.
struct FolderClues {
    std::filesystem::path program;  // the program file itself
    std::filesystem::path current;  // the current directory
    std::string home_option;        // --home DIR, or empty
    std::string xdg_data_home;      // $XDG_DATA_HOME, or empty
    std::string home;               // the home folder (HomeFolder()), or empty
};

// A program beside its data files in a folder it may write (a build's game
// folder, an unpacked archive) uses that folder for both, as the DOS program
// did. An installed one reads PREFIX/share/torveld3 (found from PREFIX/bin)
// and writes $XDG_DATA_HOME/torveld3 (~/.local/share/torveld3). --home names
// another writable folder. A program with no data files in either place (a
// test program) uses the current directory for both. An installed one
// without a home folder or $XDG_DATA_HOME gets no writable folder (empty).
Folders ChooseFolders(const FolderClues& clues);

// The user's home folder: $HOME when it names one from the root, else the
// one the password database gives (HOME unset, empty or relative, as in a
// service or a cron job); empty when neither does.
std::filesystem::path HomeFolder();

// The folders of this run, the writable one created when missing (only the
// user may enter the folders made); nothing (after a message on stderr)
// when there is none or it cannot be made.
std::optional<Folders> FoldersOfThisRun(const std::string& homeOption);

}  // namespace platform
