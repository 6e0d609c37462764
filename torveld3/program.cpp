#include "torveld3/program.h"

#include "torveld3/game_loop.h"
#include "torveld3/start_up.h"
#include "torveld3/state.h"

namespace torveld3 {

void ProgramMain() {
    // A fresh run: every table and scalar as at program start.
    static const GameState kInitial{};
    G = kInitial;
    RegisterGameState();
    StartUp();
    GameLoop();
}

}  // namespace torveld3
