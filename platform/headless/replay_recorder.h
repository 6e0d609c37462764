// --record: writes what a person does in the window as a script that
// replays it headless (the start clock, then each key and mouse event after
// a wait). Times are the machine's clock ticks. The window takes input only
// within the tick the program has seen, and a headless run hands a tick's
// commands over after the work that tick started, so the replay gives the
// program every event on its tick and at the same point of it.
// The script is written as the game goes on, each event at once, so that a
// run that crashes still leaves what led up to it; every write is checked,
// and a recording that cannot be written whole says so.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/pc/mouse.h"

namespace platform {

class ReplayRecorder {
public:
    // `startTick` is the time of day, in ticks, at which the run began.
    ReplayRecorder(const std::string& path, std::uint32_t startTick);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Every command so far reached the file. After the first that did not
    // (a message on stderr says so) nothing more is written.
    bool Whole() const { return whole_; }
    // Flushes the file to disk and closes it; whether the recording is whole.
    bool Finish();

    // Each event at `tick`, the run's ticks since it began.
    void Key(std::uint64_t tick, const std::string& key);
    void MouseCell(std::uint64_t tick, int column, int row);
    void Button(std::uint64_t tick, MouseButton button, bool down);
    // A screenshot taken in the window, so that the replay writes the same
    // picture under the same name.
    void Shot(std::uint64_t tick, const std::string& file);

private:
    void WaitUntil(std::uint64_t tick);
    void Put(const std::string& text);
    void Lost(int error);
    std::string path_;
    std::FILE* out_ = nullptr;
    bool whole_ = true;
    std::uint64_t tick_ = 1;  // when the last command is carried out: the first idle point
    int column_ = -1, row_ = -1;
};

// "HH:MM:SS.ss" for a time of day in ticks, placed in the middle of the tick
// so that rounding cannot move it to a neighbour.
std::string ClockOfTick(std::uint32_t tick);

}  // namespace platform
