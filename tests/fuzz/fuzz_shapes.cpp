// SHAPES.DAT: read when a game starts, then played with: turns and hard
// drops of eight pieces, then a few seconds of falling.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::PrepareFolder({{"SHAPES.DAT", fuzz::AsText(data, size)}, {"TORVELD3.CFG", fuzz::kVgaConfig}});
    std::string script = std::string(fuzz::kToTitle) + "key Space\nwait 1\n";
    for (int piece = 0; piece < 8; ++piece)
        script += "key Up\nkey Down\nkey Up\nwait 0.3\nkey Right\nwait 0.5\n";
    script += "wait 3\n";
    fuzz::RunGame(script);
    return 0;
}
