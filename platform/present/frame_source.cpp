#include "platform/present/frame_source.h"

#include "platform/pc/undone_drawing.h"
#include "platform/sys.h"

namespace platform {

void FrameSource::AtIdle(Machine& machine) {
    if (HasUndoneDrawing(machine)) {
        RenderPicture(machine, BlinkPhaseAt(machine.ticks), held_picture_);
        DrawUndone(machine, held_picture_);
        held_ = Held::kWaiting;
    }
    StartDrawingStretch(machine);
}

bool FrameSource::Pending(const Machine& machine) const {
    if (ProgramChanged(machine)) return true;
    return Blinks(machine) && BlinkPhaseAt(machine.ticks) != phase_;
}

int FrameSource::TicksToNextBlink(const Machine& machine) const {
    return Blinks(machine) ? platform::TicksToNextBlink(machine) : kNoBlink;
}

bool FrameSource::Blinks(const Machine& machine) const {
    if (machine.picture_version != blinks_version_) {
        blinks_ = HasBlinkingParts(machine);
        blinks_version_ = machine.picture_version;
    }
    return blinks_;
}

bool FrameSource::ProgramChanged(const Machine& machine) const {
    return held_ != Held::kNone || machine.picture_version != version_;
}

const Picture& FrameSource::Next(const Machine& machine) {
    phase_ = BlinkPhaseAt(machine.ticks);
    version_ = machine.picture_version;
    ++serial_;
    changed_rows_ = kAllRows;
    if (held_ == Held::kWaiting) {
        held_ = Held::kShown;  // the picture as it is follows a frame later
        return held_picture_;
    }
    // The held picture shown last differs from this one anywhere.
    const bool afterHeld = held_ == Held::kShown;
    held_ = Held::kNone;
    // Only the blink phase moved on: the cursor and blinking cells redrawn;
    // on the text screen the cells that changed.
    PictureRows drawn = kAllRows;
    if (rendered_version_ == machine.picture_version) drawn = RenderBlinking(machine, phase_, picture_);
    else if (look_ && machine.mode == kTextScreen)
        drawn = RenderTextChanges(machine, phase_, *look_, picture_);
    else RenderPicture(machine, phase_, picture_);
    if (!afterHeld) changed_rows_ = drawn;
    if (machine.mode == kTextScreen) look_ = LookOfText(machine, phase_);
    else look_.reset();
    rendered_version_ = machine.picture_version;
    return picture_;
}

}  // namespace platform
