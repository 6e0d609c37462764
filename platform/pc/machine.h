// The emulated PC as plain memory: what the Sys* operations write and what a
// backend presents. Nothing outside platform/ includes this header.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/pc/undone_drawing.h"

namespace platform {

struct TextCell {
    std::uint8_t ch = 32;
    std::uint8_t attr = 7;  // foreground 0..15 + 16 x background 0..7, bit 7 blinks
};

constexpr int kTextRows = 25;
constexpr int kTextColumns = 80;
using TextPage = std::array<TextCell, kTextRows * kTextColumns>;

// BIOS clock: 1193182 / 65536 ticks a second, 1,573,040 ticks a day.
constexpr double kTicksPerSecond = 1193182.0 / 65536.0;
constexpr std::uint32_t kTicksPerDay = 1573040;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct MouseState {
    bool present = true;                       // a host mouse (and so a driver) is there
    int x = 0, y = 0;                          // on the virtual screen (640 x 200 in text mode)
    int show_counter = -1;                     // pointer visible only at 0
    int buttons = 0;                           // bit 0 left, bit 1 right, as now held
    std::array<int, 2> presses{}, releases{};  // counted since the last query
    std::array<int, 2> last_press_x{}, last_press_y{}, last_release_x{}, last_release_y{};
    int min_x = 0, max_x = 639, min_y = 0, max_y = 199;
};

struct Machine {
    int mode = 0;                   // 0, 1, 7, 8 or 13
    int width = 640, height = 200;  // pixels of a graphics mode
    int text_columns = 80;          // 80, or 40 in the 320-pixel modes

    std::array<TextPage, 4> pages{};  // text pages 0..3; page 0 is visible
    int cursor_row = 1, cursor_column = 1;
    bool cursor_visible = false;
    int cursor_first_line = 6, cursor_last_line = 7;  // scan lines of an 8-line cell
    int foreground = 7, background = 0;

    std::vector<std::uint8_t> pixels;  // colour numbers, width x height, row by row
    std::array<Rgb, 256> palette{};    // colours as displayed for each colour number

    std::deque<std::string> keys;  // type-ahead buffer, at most 15 keys
    MouseState mouse;

    std::uint32_t ticks = 0;  // BIOS ticks since midnight, 0..kTicksPerDay-1

    // Bumped by every operation that changes the picture, so a backend
    // presents only when something changed.
    std::uint64_t picture_version = 0;

    UndoneDrawing undone;  // for the window: drawing wiped before the program waited
};

}  // namespace platform
