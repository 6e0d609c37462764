#include "torveld3/word_frame.h"

#include "torveld3/display.h"
#include "torveld3/panel_outline.h"
#include "torveld3/state.h"
#include "torveld3/tile_codes.h"

namespace torveld3 {

void DrawWordFrame() {
    const int right = 13 * G.WordLength + 156;
    if (right != G.WordFrameRight) {
        // A frame never drawn is not erased (it would blot the pixel at 0, 0).
        if (G.WordFrameRight != 0)
            DrawOutline(G.WordFrameLeft, G.WordFrameTop, G.WordFrameRight, G.WordFrameBottom, 0);
        for (int i = G.WordLength + 1; i <= 10; ++i) DrawCell(kBlank, 11 + i, 13);
    }
    DrawOutline(155, 168, right, 182, 3);
    G.WordFrameLeft = 155;
    G.WordFrameTop = 168;
    G.WordFrameRight = static_cast<int16_t>(right);
    G.WordFrameBottom = 182;
}

}  // namespace torveld3
