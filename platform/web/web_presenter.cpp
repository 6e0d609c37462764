#include "platform/web/web_presenter.h"

#include <cstddef>

#include "platform/present/view_geometry.h"
#include "platform/web/web_host.h"
#include "platform/web/web_picture.h"

namespace platform {

Presenter::Presenter(const Settings& settings)
    : filter_(ScaleFilterFromName(settings.filter).value_or(ScaleFilter::kSharp)) {}

Presenter::Size Presenter::OutputSize() {
    Size size{};
    torveld_output_size(size.data());
    return size;
}

// Only the rectangle that changed goes to the page's copy at the picture's
// own size: the browser then redraws just that much of it.
void Presenter::Present(const Machine& machine) {
    const Picture& picture = frames_.Next(machine);
    const ViewRect r = ChangedSince(shown_, picture);
    if (r.w > 0) {
        ToRgba(picture, r, rgba_);
        torveld_present(rgba_.data(), picture.width, picture.height, r.x, r.y, r.w, r.h);
    }
    Show(picture);
    shown_ = picture;
}

// The changed parts of the picture, scaled, onto the canvas; all of it when
// the canvas has a new size (which also clears it).
void Presenter::Show(const Picture& picture) {
    const Size size = OutputSize();
    if (size != output_) scaled_.Invalidate();
    output_ = size;
    view_ = PlacePicture(size[0], size[1]);
    if (view_.w <= 0 || view_.h <= 0) return;
    scaled_.SetOutput(view_.w, view_.h, filter_);
    canvas_.resize(static_cast<std::size_t>(view_.w) * static_cast<std::size_t>(view_.h));
    const std::vector<PixelRect>& drawn = scaled_.Update(picture, canvas_.data(), view_.w);
    if (drawn.empty()) return;
    rects_.clear();
    for (const PixelRect& d : drawn) {
        ArgbToRgbaOrder(canvas_.data(), view_.w, d);
        rects_.insert(rects_.end(), {d.x0, d.y0, d.x1, d.y1});
    }
    torveld_show(reinterpret_cast<const std::uint8_t*>(canvas_.data()), view_.x, view_.y, view_.w, view_.h,
                 rects_.data(), static_cast<int>(drawn.size()));
}

}  // namespace platform
