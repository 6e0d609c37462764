// TORVELD3.HSC: read and shown by the title screen, then a game starts.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::PrepareFolder({{"TORVELD3.HSC", fuzz::AsText(data, size)}, {"TORVELD3.CFG", fuzz::kVgaConfig}});
    fuzz::RunGame(std::string(fuzz::kToTitle) + "key Space\nwait 2\n");
    return 0;
}
