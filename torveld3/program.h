// The DOS program's entry: start-up, then the game loop, which never returns.
#pragma once

namespace torveld3 {

void ProgramMain();

}  // namespace torveld3
