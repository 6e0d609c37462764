// What a backend does for the emulated PC: it tells the time, presents the
// picture, sleeps while the program is idle and brings host input in.
// Three implementations: the SDL2 window, the headless virtual machine and
// the browser page.
// Sound does not pass through here: the window's audio device pulls it from
// the speaker.
#pragma once

#include <filesystem>

#include "platform/pc/machine.h"

namespace platform {

class Backend {
public:
    virtual ~Backend() = default;

    // Seconds since local midnight, real or virtual; the machine quantises
    // this into clock ticks.
    virtual double Now() = 0;

    // The program is idle: present the picture if it changed, then sleep
    // until `until` (same base as Now: the next tick, or a moment within
    // this one) or until host input arrives, which is put into the machine
    // (keys, mouse). Headless: advance the virtual clock by a tick and carry
    // out the script commands that are due.
    virtual void Idle(Machine& machine, double until) = 0;

    // True when Now() runs with the host's clock between ticks (a window),
    // false when time moves only in whole ticks (headless runs).
    virtual bool RealTime() const { return false; }

    // A file the program wrote has just replaced its target (the closed
    // channel's temporary file was renamed over it). The page keeps it in
    // the browser's storage; elsewhere the disk already has it.
    virtual void FileCommitted(const std::filesystem::path& file) { (void)file; }

    // The program has ended: the files the backend wrote while it ran (the
    // window's recording) are closed. False when one of them is incomplete.
    virtual bool FinishOutput() { return true; }

    // A screen of the port's own runs over the program's (run_aside.h): the
    // program's clock stands from StandClock until ResumeClock, and goes on
    // from there as if no time had passed; the screen's own clock runs.
    virtual void StandClock() {}
    virtual void ResumeClock() {}

    // The run has ended with the exit status `status`; the page says so.
    virtual void RunEnded(int status) { (void)status; }
};

}  // namespace platform
