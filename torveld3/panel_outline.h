// The one-pixel box round each field of the panel below the well.
#pragma once

namespace torveld3 {

void DrawOutline(int left, int top, int right, int bottom, int colour);

}  // namespace torveld3
