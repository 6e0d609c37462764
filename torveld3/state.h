// The whole game state as one global object: the core's part and the part of
// the items, jobs, bonuses and specials.
#pragma once

#include "torveld3/core_state.h"
#include "torveld3/event_state.h"

namespace torveld3 {

struct GameState : CoreState, EventState {};

extern GameState G;

// Registers every value under its own name for the harness's "state" and
// "poke" ("CurrentPiece.shape", "PlayField", "Score", ...). Call once per run.
void RegisterGameState();

}  // namespace torveld3
