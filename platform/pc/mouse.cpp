// The mouse driver (interrupt 0x33) over the host mouse: the functions of
// SysMouseFunction (platform/sys.h). Positions are on the virtual screen of
// 640 x 200 points in every mode used here (text column = x / 8 + 1).
#include "platform/pc/mouse.h"

#include <algorithm>
#include <utility>

#include "platform/pc/runtime.h"
#include "platform/sys.h"

namespace platform {

void MouseMoveTo(Machine& machine, int x, int y) {
    MouseState& s = machine.mouse;
    s.x = std::clamp(x, s.min_x, s.max_x);
    s.y = std::clamp(y, s.min_y, s.max_y);
    if (s.show_counter == 0) ++machine.picture_version;
}

void MouseButtonEvent(Machine& machine, MouseButton button, bool down) {
    MouseState& s = machine.mouse;
    const auto b = static_cast<std::size_t>(button);
    const int bit = 1 << b;
    if (down == ((s.buttons & bit) != 0)) return;
    if (down) {
        s.buttons |= bit;
        ++s.presses[b];
        s.last_press_x[b] = s.x;
        s.last_press_y[b] = s.y;
    } else {
        s.buttons &= ~bit;
        ++s.releases[b];
        s.last_release_x[b] = s.x;
        s.last_release_y[b] = s.y;
    }
}

}  // namespace platform

MouseRegisters SysMouse(const MouseRegisters& in) {
    using namespace platform;
    Machine& m = M();
    MouseState& s = m.mouse;
    MouseRegisters out = in;
    if (!s.present) {
        // No driver: the interrupt returns what it was given.
        NotePoll();
        return out;
    }
    const auto i16 = [](int v) { return static_cast<int16_t>(v); };
    switch (in.ax) {
        case kMouseReset: {
            NoteWork();
            const bool wasVisible = s.show_counter == 0;
            // Counters, limits and the pointer start afresh; a button held
            // now is still held, so its release is counted later.
            MouseState fresh;
            fresh.x = 320;
            fresh.y = 100;
            fresh.buttons = s.buttons;
            s = fresh;
            if (wasVisible) ++m.picture_version;
            out.ax = kMouseInstalled;
            out.bx = 2;
            break;
        }
        case kMouseShowPointer:
        case kMouseHidePointer: {
            const int before = s.show_counter;
            if (in.ax == kMouseShowPointer) s.show_counter = std::min(0, s.show_counter + 1);
            else --s.show_counter;
            // Showing or hiding that changes nothing is only a poll.
            if ((before == 0) != (s.show_counter == 0)) {
                NoteWork();
                ++m.picture_version;
            } else {
                NotePoll();
            }
            break;
        }
        case kMousePositionAndButtons:
            NotePoll();
            out.bx = i16(s.buttons);
            out.cx = i16(s.x);
            out.dx = i16(s.y);
            break;
        case kMouseButtonPresses:
        case kMouseButtonReleases: {
            NotePoll();
            if (in.bx != kMouseLeftButton && in.bx != kMouseRightButton) break;
            const auto b = static_cast<std::size_t>(in.bx);
            auto& count = in.ax == kMouseButtonPresses ? s.presses[b] : s.releases[b];
            out.ax = i16(s.buttons);
            out.bx = i16(std::exchange(count, 0));
            out.cx = i16(in.ax == kMouseButtonPresses ? s.last_press_x[b] : s.last_release_x[b]);
            out.dx = i16(in.ax == kMouseButtonPresses ? s.last_press_y[b] : s.last_release_y[b]);
            break;
        }
        case kMouseHorizontalLimits:
        case kMouseVerticalLimits: {
            NoteWork();
            const int lo = std::min(in.cx, in.dx), hi = std::max(in.cx, in.dx);
            if (in.ax == kMouseHorizontalLimits) {
                s.min_x = std::clamp(lo, 0, 639);
                s.max_x = std::clamp(hi, 0, 639);
            } else {
                s.min_y = std::clamp(lo, 0, 199);
                s.max_y = std::clamp(hi, 0, 199);
            }
            MouseMoveTo(m, s.x, s.y);
            break;
        }
        default:
            NoteWork();
            break;
    }
    return out;
}
