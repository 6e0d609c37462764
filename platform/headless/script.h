// Scripts of headless runs: one command a line, blank lines and lines
// starting with # ignored. A script may open with "version N", the version
// of the language it is written in (docs/SCRIPTS.md); one without it is read
// as the current version.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The version of the script language this program reads and --record writes.
inline constexpr int kScriptVersion = 1;

enum class ScriptOp : unsigned char {
    kClock,
    kKey,
    kType,
    kWait,
    kMouse,
    kPress,
    kRelease,
    kClick,
    kShot,
    kText,
    kState,
    kPoke,
    kButton,
    kQuit
};

// Small, as scripts run to hundreds of thousands of lines.
struct ScriptCommand {
    int line = 0;
    int column = 0, row = 0;  // mouse, click
    ScriptOp op = ScriptOp::kQuit;
    unsigned char button = 0;  // press, release: 0 left, 1 right
    double seconds = 0;        // clock: time of day; wait: duration
    // key: the key's string; type: its characters, each a key; shot, text,
    // state: the file; poke: the rest of the line; button: its name.
    std::string argument;

    // The keys of a key or type command, in the order they are pushed.
    std::size_t KeyCount() const;
    std::string Key(std::size_t i) const;
    std::vector<std::string> Keys() const;
};

// Reads a whole script; false with "line N: reason" in `error` (and the
// commands then of no use).
bool ParseScript(std::string_view text, std::vector<ScriptCommand>& commands, std::string& error);

// "HH:MM:SS[.ss]" as seconds since midnight; negative when malformed.
double ParseClockTime(std::string_view text);

}  // namespace platform
