// The poke parser of the state registry: the input's first line poked into
// the game's state at the title screen, then the whole state written out.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string line = fuzz::AsText(data, size);
    line = line.substr(0, line.find_first_of("\r\n"));
    fuzz::PrepareFolder({{"TORVELD3.CFG", fuzz::kVgaConfig}});
    fuzz::RunGame(std::string(fuzz::kToTitle) + "poke " + line + "\nstate fuzz_state.json\nquit\n");
    return 0;
}
