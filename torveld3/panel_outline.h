// The one-pixel box round each field of the panel below the well.
#pragma once

namespace torveld3 {

// The colours an outline is drawn in: shown, or erased to the background.
inline constexpr int kOutlineColour = 3;
inline constexpr int kErasedOutline = 0;

void DrawOutline(int left, int top, int right, int bottom, int colour);

}  // namespace torveld3
