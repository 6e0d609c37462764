// What each mode of SysSetMode is, in one table: its size, its text grid,
// its colours, how its images are packed and how its palette starts. The
// platform, the game's tile loader and the tile generators read it.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "platform/sys.h"
#include "tools/pixel_packing.h"

namespace platform {

using torveld3::packing::PixelPacking;

// The colours a mode starts with.
enum class StartColours { kStandard, kCga, kVga };
// What a palette register of the mode takes (SysPalette).
enum class RegisterColours {
    kEgaColours,       // any of the EGA's 64 (rgbRGB)
    kStandardColours,  // one of the 16 standard colours
    kVgaLevels,        // three 6-bit levels
};

struct ScreenModeFacts {
    SysScreenMode number;
    int width, height;  // pixels; the text screen's are the mouse driver's
    int text_columns;
    int highest_colour;      // 3, 15 or 255: colours are masked with it and inverted by XOR with it
    int highest_foreground;  // of SysColour; the text screen's 16..31 blink
    int start_foreground;
    const PixelPacking* packing;  // of its images; none on the text screen
    StartColours start_colours;
    RegisterColours register_colours;
};

inline constexpr std::array<ScreenModeFacts, 5> kScreenModes = {{
    {kTextScreen, 640, 200, 80, 15, 31, 7, nullptr, StartColours::kStandard, RegisterColours::kEgaColours},
    {kCgaScreen, 320, 200, 40, 3, 3, 3, &torveld3::packing::kTwoBitPacking, StartColours::kCga,
     RegisterColours::kStandardColours},
    {kEgaScreen, 320, 200, 40, 15, 15, 15, &torveld3::packing::kPlanarPacking, StartColours::kStandard,
     RegisterColours::kStandardColours},
    {kEgaWideScreen, 640, 200, 80, 15, 15, 15, &torveld3::packing::kPlanarPacking, StartColours::kStandard,
     RegisterColours::kStandardColours},
    {kVgaScreen, 320, 200, 40, 255, 255, 15, &torveld3::packing::kBytePacking, StartColours::kVga,
     RegisterColours::kVgaLevels},
}};

// The mode numbered `mode`, or nothing.
constexpr const ScreenModeFacts* FindScreenMode(int mode) {
    for (const ScreenModeFacts& facts : kScreenModes)
        if (facts.number == mode) return &facts;
    return nullptr;
}

// The mode numbered `mode`, which must be one of the table's: another
// number is the caller's fault (the machine's mode always is one).
inline const ScreenModeFacts& ModeFacts(int mode) {
    const ScreenModeFacts* facts = FindScreenMode(mode);
    if (facts == nullptr) throw std::logic_error("no screen mode " + std::to_string(mode));
    return *facts;
}

}  // namespace platform
