// Presenting the program's screen on the page's canvas through the window's
// frame source: only when the picture or its blink phase changed, or the
// canvas its size, then only the part that changed, and drawing the program
// undid before it waited (a shot's trail) for a frame of its own. The
// picture goes to the canvas as the window shows it: placed and scaled by
// the window's rule, in the canvas's device pixels.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/host/settings.h"
#include "platform/pc/machine.h"
#include "platform/pc/render.h"
#include "platform/present/frame_source.h"
#include "platform/present/scaled_frame.h"
#include "platform/present/view_rect.h"

namespace platform {

class Presenter {
public:
    // Scaled by the settings' filter.
    explicit Presenter(const Settings& settings);

    // The program waits.
    void AtIdle(Machine& machine) { frames_.AtIdle(machine); }

    bool Needed(const Machine& machine) const { return frames_.Pending(machine) || OutputSize() != output_; }
    void Present(const Machine& machine);

    // The picture just presented was undone drawing: the browser must get
    // to paint it before the picture as it is covers it.
    bool ShowedUndone() const { return frames_.ShowingUndone(); }

    // Where the picture lies on the canvas, in its device pixels.
    const ViewRect& View() const { return view_; }

private:
    using Size = std::array<std::int32_t, 2>;

    static Size OutputSize();
    void Show(const Picture& picture);

    FrameSource frames_;
    ScaleFilter filter_;
    Picture shown_;
    std::vector<std::uint8_t> rgba_;  // shown_ as the page keeps it
    Size output_{};
    ViewRect view_;
    ScaledFrame scaled_;
    std::vector<std::uint32_t> canvas_;  // the scaled picture, in the canvas's byte order
    std::vector<std::int32_t> rects_;
};

}  // namespace platform
