// Presenting the program's screen on the page's canvas through the window's
// frame source: only when the picture or its blink phase changed, then only
// the part that changed, and drawing the program undid before it waited (a
// shot's trail) for a frame of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/pc/render.h"
#include "platform/present/frame_source.h"

namespace platform {

class Presenter {
public:
    // The program waits.
    void AtIdle(Machine& machine) { frames_.AtIdle(machine); }

    bool Needed(const Machine& machine) const { return frames_.Pending(machine); }
    void Present(const Machine& machine);

    // The picture just presented was undone drawing: the browser must get
    // to paint it before the picture as it is covers it.
    bool ShowedUndone() const { return frames_.ShowingUndone(); }

private:
    FrameSource frames_;
    Picture shown_;
    std::vector<std::uint8_t> rgba_;  // shown_ as the canvas holds it
};

}  // namespace platform
