// What a window presents next: the picture when its pixels or colours
// changed or its cursor or characters blinked, and before it, for a frame
// of its own, any drawing the program wiped again before it waited (see
// undone_drawing.h).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/pc/machine.h"
#include "platform/pc/render.h"
#include "platform/present/scaled_frame.h"

namespace platform {

class FrameSource {
public:
    // The program waits: drawing undone since it last waited is caught.
    void AtIdle(Machine& machine);
    // Whether a frame may be due: something changed since the last one.
    bool Pending(const Machine& machine) const;
    // Whether it is the program that changed something, not the clock
    // alone turning a blinking part on or off.
    bool ProgramChanged(const Machine& machine) const;
    // The picture to present now.
    const Picture& Next(const Machine& machine);
    // Where the picture Next gave last can differ from the one before.
    PictureChange LastChange() const { return {serial_, changed_rows_}; }
    // Whether the picture Next gave last was drawing since undone; the
    // picture as it is follows with the next frame.
    bool ShowingUndone() const { return held_ == Held::kShown; }
    // The ticks to the next at which a blinking part turns (render.h).
    int TicksToNextBlink(const Machine& machine) const;

private:
    enum class Held { kNone, kWaiting, kShown };
    Held held_ = Held::kNone;
    Picture held_picture_;
    Picture picture_;
    std::uint64_t rendered_version_ = ~std::uint64_t{0};  // of the machine picture_ shows
    std::uint64_t version_ = ~std::uint64_t{0};
    BlinkPhase phase_;
    std::optional<TextLook> look_;  // what picture_ shows, when it is the text screen
    std::uint64_t serial_ = 0;      // of the picture Next gave last
    PictureRows changed_rows_;
    // Whether the screen has blinking parts, as of a picture version: a
    // look at every cell, asked many times a tick.
    bool Blinks(const Machine& machine) const;
    mutable std::uint64_t blinks_version_ = ~std::uint64_t{0};
    mutable bool blinks_ = false;
};

}  // namespace platform
