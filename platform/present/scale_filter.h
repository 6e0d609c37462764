// How the picture is resampled to the window's size.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class ScaleFilter {
    kNearest,  // each output pixel the nearest source pixel: uneven pixel sizes
    kSharp,    // each source pixel at its size within half a pixel; only output pixels its edges cross are
               // blended
    kLinear,   // linear all the way: soft
    kInteger,  // the largest whole multiple that fits, square pixels, with borders: no blending at all
};

// The filters' names, as --filter and the settings file give them, in the
// order of the enum.
inline constexpr const char* kScaleFilterNames[] = {"nearest", "sharp", "linear", "integer"};

// The filter of that name; nothing for any other text.
std::optional<ScaleFilter> ScaleFilterFromName(std::string_view name);

}  // namespace platform
