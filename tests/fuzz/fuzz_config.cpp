// TORVELD3.CFG: read at the start; its mode and sound then run the title
// and the first moments of a game. A key Enter confirms the dialog in case
// the file brings it up.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::PrepareFolder({{"TORVELD3.CFG", fuzz::AsText(data, size)}});
    fuzz::RunGame("key N\nwait 1\nkey Enter\nwait 2\nkey Space\nwait 2\n");
    return 0;
}
