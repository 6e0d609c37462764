// What every fuzzing program shares: a private copy of the built game
// folder to run in, the fuzz input written over one of its files, and a
// headless run of the whole game through a script. A run that ends through
// the platform (the program's own end, a DOS error message, a script error)
// is a clean outcome; only a crash, a sanitizer report, a hang or running
// out of memory is a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzz {

using FileContents = std::pair<std::string, std::string>;  // a file's name and its bytes

// The configuration most targets start from: VGA, no sound, so that the
// start asks no questions but the diskette's.
inline constexpr const char* kVgaConfig = "VGA NONE\r\n";

// The keys from the program's start to the title screen's prompts: not on
// a diskette, then any key once the title is drawn. Space then plays, I
// shows the document.
inline constexpr const char* kToTitle = "key N\nwait 3\nkey x\nwait 1\n";

// Brings the game folder back to its shipped state (files the last run left
// are removed), then writes `files` over it. The first call copies the
// built game folder into a folder of this process's own and moves there.
void PrepareFolder(const std::vector<FileContents>& files);

// Runs the whole game headless on `script`; returns its exit status. With
// TORVELD_FUZZ_SHOW set it prints the status and the screen's text.
int RunGame(std::string_view script, std::string_view commandTail = "");

// The input as text.
std::string AsText(const std::uint8_t* data, std::size_t size);

// The help viewer's and the pager's inputs: the first byte says how many
// bytes of events follow; the rest is the file. Each event becomes script
// lines (a key, a click, or a drag with the left button), each followed by a
// short wait.
struct EventsAndFile {
    std::string script;
    std::string file;
};
EventsAndFile SplitEvents(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
