// How the picture is resampled to the window's size.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class ScaleFilter {
    kNearest,  // each output pixel the nearest source pixel: uneven pixel sizes
    kSharp,    // the largest whole multiple by nearest pixel, then linear to the exact size
    kLinear,   // linear all the way: soft
};

// "nearest", "sharp" or "linear", as --filter and the settings name them.
std::optional<ScaleFilter> ScaleFilterFromName(std::string_view name);

}  // namespace platform
