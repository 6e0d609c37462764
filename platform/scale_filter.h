// How the picture is resampled to the window's size.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class ScaleFilter {
    Nearest,  // each output pixel the nearest source pixel: uneven pixel sizes
    Sharp,    // the largest whole multiple by nearest pixel, then linear to the exact size
    Linear,   // linear all the way: soft
};

// "nearest", "sharp" or "linear", as --filter and the settings name them.
std::optional<ScaleFilter> ScaleFilterFromName(std::string_view name);

}  // namespace platform
