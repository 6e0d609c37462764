// The mouse driver's side that the backends drive: host motion and buttons.
#pragma once

#include "platform/pc/machine.h"

namespace platform {

enum class MouseButton { kLeft = 0, kRight = 1 };

// Moves the pointer to a point of the virtual screen (640 x 200), kept
// within the driver's limits.
void MouseMoveTo(Machine& machine, int x, int y);
void MouseButtonEvent(Machine& machine, MouseButton button, bool down);

}  // namespace platform
