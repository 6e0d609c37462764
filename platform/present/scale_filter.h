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

// The filters' names, as --filter and the settings file give them, in the
// order of the enum.
inline constexpr const char* kScaleFilterNames[] = {"nearest", "sharp", "linear"};

// The filter of that name; nothing for any other text.
std::optional<ScaleFilter> ScaleFilterFromName(std::string_view name);

}  // namespace platform
