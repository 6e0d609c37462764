// The counters and flags of the well's events, cleared for a new game.
#pragma once

namespace torveld3 {

void ResetEventState();

}  // namespace torveld3
