#include "platform/web/web_presenter.h"

#include <utility>

#include "platform/web/web_host.h"
#include "platform/web/web_picture.h"

namespace platform {

bool Presenter::Needed(const Machine& machine) const {
    if (machine.picture_version != version_) return true;
    return HasBlinkingParts(machine) && BlinkPhaseAt(machine.ticks) != phase_;
}

// Only the rectangle that changed goes to the canvas: the browser then
// redraws just that much of the page.
void Presenter::Present(const Machine& machine) {
    phase_ = BlinkPhaseAt(machine.ticks);
    RenderPicture(machine, phase_, picture_);
    const ChangedRect r = ChangedSince(shown_, picture_);
    if (r.w > 0) {
        ToRgba(picture_, r, rgba_);
        torveld_present(rgba_.data(), picture_.width, picture_.height, r.x, r.y, r.w, r.h);
    }
    std::swap(shown_, picture_);
    version_ = machine.picture_version;
}

}  // namespace platform
