// One tile file (TORVELD_FUZZ_TILE_FILE, shown in the mode the configuration
// TORVELD_FUZZ_TILE_CONFIG chooses): the title screen and the first moments
// of a game draw from it.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::PrepareFolder(
        {{TORVELD_FUZZ_TILE_FILE, fuzz::AsText(data, size)}, {"TORVELD3.CFG", TORVELD_FUZZ_TILE_CONFIG}});
    fuzz::RunGame(std::string(fuzz::kToTitle) + "key Space\nwait 2\nkey Right\nwait 2\n");
    return 0;
}
