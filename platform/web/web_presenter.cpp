#include "platform/web/web_presenter.h"

#include "platform/web/web_host.h"
#include "platform/web/web_picture.h"

namespace platform {

// Only the rectangle that changed goes to the canvas: the browser then
// redraws just that much of the page.
void Presenter::Present(const Machine& machine) {
    const Picture& picture = frames_.Next(machine);
    const ViewRect r = ChangedSince(shown_, picture);
    if (r.w > 0) {
        ToRgba(picture, r, rgba_);
        torveld_present(rgba_.data(), picture.width, picture.height, r.x, r.y, r.w, r.h);
    }
    shown_ = picture;
}

}  // namespace platform
