// Starting the emulated PC: from main() with the port's own options, or
// in-process from tests with a headless machine and a script.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/folders.h"
#include "platform/host/settings.h"
#include "platform/window_icon.h"

namespace platform {

struct Options {
    bool headless = false;
    bool setup = false;       // --setup: the settings screen instead of the game
    std::string script_file;  // --script FILE
    std::string record_file;  // --record FILE
    std::string wav_file;     // --wav FILE
    std::string home_dir;     // --home DIR: the writable folder (platform/host/folders.h)
    WindowIcon icon;          // the program's own, none by default
    // The files the program writes and reads back at its next start: a
    // backend that keeps them elsewhere (the page) restores only these.
    std::vector<std::string> kept_files;
    // The port's settings of this run: the file's, with the command line's
    // options (--fullscreen, --scale, --filter, --volume) over them. The
    // window saves what the player changes from them into the file (empty:
    // none); `settings_notes` are the file's problems found on reading.
    Settings settings = DefaultSettings();
    std::string settings_file;
    std::vector<std::string> settings_notes;
    bool first_start = false;  // no settings file yet: the window shows a hint
    // The settings screen the window's settings key opens over the program
    // (none: the key does nothing). True when the player changed `settings`.
    std::function<bool(Settings&)> settings_screen;
    std::string command_tail;  // what remains of the arguments, as DOS gave it
};

// Takes the "--" options out of argv; the rest becomes the command tail.
// Returns nothing when the run should end at once (--help, --version, a bad
// option); `status` is then the exit status.
std::optional<Options> ParseOptions(int argc, char** argv, int& status);

// Puts the settings file's values and problems into the options; the
// command line is parsed after it, so its options win.
void ApplySettings(const LoadedSettings& loaded, const std::string& settingsFile, Options& options);

// Runs the program on the backend the options choose and returns the exit
// status (a script used up: 0; SysEnd: its status; a stop or failure: 1;
// a script error: 2).
int Run(const Options& options, const std::function<void()>& program);

// For tests: runs `program` on a fresh headless machine (text mode, clock at
// 12:00:00 unless the script sets it, empty keyboard) that consumes `script`
// (the same commands as --script) at its idle points. The machine's state
// stays readable through the functions below until the next run.
int RunHeadless(std::string_view script, const std::function<void()>& program,
                std::string_view commandTail = "");
// The same with drive C: in `folders` (RunHeadless: the current directory
// for both).
int RunHeadlessIn(const Folders& folders, std::string_view script, const std::function<void()>& program,
                  std::string_view commandTail = "");

// What the last headless run left on its screen.
std::string TextDump();                      // as the script command "text"
int ScreenMode();                            // the mode last set
std::uint8_t PixelAt(int x, int y);          // colour number of a pixel
bool WriteShot(const std::string& pngPath);  // as the script command "shot"
// The message a stop or failed operation of the last run showed; empty when
// the run ended otherwise.
std::string StopMessage();

// What a RunHeadless run asked of the speaker, in order: the music strings
// of SysPlay as given, and the tones of SysSound and SysBeep.
struct SoundRequest {
    double at_s = 0;          // seconds since the run began
    std::string music;        // empty for a tone
    double frequency_hz = 0;  // a tone's pitch
    double ticks = 0;         // and length in clock ticks
};
std::vector<SoundRequest> SoundRequests();
// The tones the speaker sounded in that run, rests left out, in the order
// of the timeline.
struct HeardTone {
    double start_s = 0, end_s = 0;
    double frequency_hz = 0;
};
std::vector<HeardTone> HeardTones();

// The program's end travels as this exception up to Run, so that the stack
// unwinds and tests can run the program in-process.
struct ProgramEnded {
    int status;
};

}  // namespace platform
