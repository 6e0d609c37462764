#include "torveld3/panel_outline.h"

#include "platform/sys.h"

namespace torveld3 {

// Top edge, right edge, bottom edge backwards, left edge.
void DrawOutline(int left, int top, int right, int bottom, int colour) {
    SysLine(left, top, right, top, colour, LineKind::kLine);
    SysLine(right, top, right, bottom, colour, LineKind::kLine);
    SysLine(right, bottom, left, bottom, colour, LineKind::kLine);
    SysLine(left, bottom, left, top, colour, LineKind::kLine);
}

}  // namespace torveld3
