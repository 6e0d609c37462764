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

enum class ScriptOp {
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

struct ScriptCommand {
    int line = 0;
    ScriptOp op = ScriptOp::kQuit;
    std::vector<std::string> keys;  // key, type: the key strings
    double seconds = 0;             // clock: time of day; wait: duration
    int column = 0, row = 0;        // mouse, click
    int button = 0;                 // press, release: 0 left, 1 right
    std::string argument;           // shot, text, state: the file; poke: the rest; button: its name
};

// Reads a whole script; false with "line N: reason" in `error` (and the
// commands then of no use).
bool ParseScript(std::string_view text, std::vector<ScriptCommand>& commands, std::string& error);

// "HH:MM:SS[.ss]" as seconds since midnight; negative when malformed.
double ParseClockTime(std::string_view text);

}  // namespace platform
