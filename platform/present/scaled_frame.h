// The window's copy of the picture at its size in the window, brought up
// to date by converting and scaling only the pieces that changed since the
// last update.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/pc/render.h"
#include "platform/present/scaler.h"

namespace platform {

// The rectangles of `after` that differ from `before` (two pictures of the
// same size) within `rows`, in tiles of a few pixels, joined where they
// line up.
inline constexpr PictureRows kAllRows{0, std::numeric_limits<int>::max()};
std::vector<PixelRect> ChangedRegions(const Picture& before, const Picture& after,
                                      PictureRows rows = kAllRows);

// What the source of a run of pictures knows of one: its number in the run,
// and the rows outside which it equals the one numbered before it.
struct PictureChange {
    std::uint64_t serial = 0;
    PictureRows rows;
};

class ScaledFrame {
public:
    // The size of the picture's place in the window and the filter; a
    // change redraws everything at the next update.
    void SetOutput(int width, int height, ScaleFilter filter);
    // The target lost what it showed: the next update redraws everything.
    void Invalidate() { valid_ = false; }

    // Brings `target` (the output's pixel (0, 0), `pitch` pixels a row) up
    // to date with `picture`. Returns the output rectangles drawn, none
    // when nothing visible changed. With `change`, only its rows are looked
    // at when the picture shown last was the one before it in its run.
    const std::vector<PixelRect>& Update(const Picture& picture, std::uint32_t* target, int pitch,
                                         const PictureChange* change = nullptr);

private:
    int width_ = 0, height_ = 0;
    ScaleFilter filter_ = ScaleFilter::kSharp;
    bool valid_ = false;
    Scaler scaler_;
    Picture shown_;                              // what the target shows
    std::optional<std::uint64_t> shown_serial_;  // its number in its run, if it came with one
    std::array<std::uint32_t, 256> colours_{};
    std::vector<PixelRect> drawn_;
};

}  // namespace platform
