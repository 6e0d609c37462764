// Who the program is, as the program itself says before it starts the
// platform: the platform names itself by it (--version, the window's title,
// its folders and its settings file, the files that mark its data folder).
#pragma once

#include <span>
#include <string_view>

namespace platform {

struct Identity {
    std::string_view name;                    // "Name of the Game", as the window's title shows it
    std::string_view version;                 // as --version says it after the name
    std::string_view folder;                  // its folders' and its settings file's name on the host
    std::span<const char* const> data_files;  // any one of them marks a folder holding its data
};

// The program's identity, for the rest of the run; its texts must outlive
// the run (literals).
void SetIdentity(const Identity& identity);
// The identity set; a program that has not said who it is stops here.
const Identity& TheIdentity();

// A message to the player on the error stream, begun as all the program's
// are with its folder name ("torveld3: ..."), a printf format and its values
// (before the program has said who it is, without the name).
void Complain(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform
