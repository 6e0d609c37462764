// What a backend does for the emulated PC: it tells the time, presents the
// picture, sleeps while the program is idle and brings host input in.
// Two implementations: the SDL2 window and the headless virtual machine.
// Sound does not pass through here: the window's audio device pulls it from
// the speaker.
#pragma once

#include "platform/machine.h"

namespace platform {

class Backend {
public:
    virtual ~Backend() = default;

    // Seconds since local midnight, real or virtual; the machine quantises
    // this into clock ticks.
    virtual double Now() = 0;

    // The program is idle: present the picture if it changed, then sleep
    // until `until` (same base as Now) or until host input arrives, which is
    // put into the machine (keys, mouse). Headless: advance the virtual clock
    // to `until` and carry out the script commands that are due.
    virtual void Idle(Machine& machine, double until) = 0;

    // True when Now() runs with the host's clock between ticks (a window),
    // false when time moves only in whole ticks (headless runs).
    virtual bool RealTime() const { return false; }
};

}  // namespace platform
