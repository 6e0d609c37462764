// The program's icon for its window, drawn from the game's tiles at build
// time (tools/make_icons).
#pragma once

#include "platform/harness.h"

namespace torveld3 {

platform::WindowIcon WindowIcon();

}  // namespace torveld3
