// A fresh game state in VGA with the real tiles, as the game has it before
// its first screen.
#pragma once

#include "torveld3/display.h"
#include "torveld3/state.h"

namespace torveld3::testing {

inline void StartFreshInVga() {
    static const GameState fresh;
    G = fresh;
    G.GraphicsMode = kVga;
    SetGraphicsMode();
}

}  // namespace torveld3::testing
