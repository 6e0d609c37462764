// TORVELD3.HLP: read when the configuration dialog starts (a command tail
// asks for the dialog), laid out when F1 opens the help viewer, which is
// then driven by the keys, clicks and drags of the input (fuzz::SplitEvents).
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::SplitEvents(data, size);
    fuzz::PrepareFolder({{"TORVELD3.HLP", input.file}, {"TORVELD3.CFG", fuzz::kVgaConfig}});
    fuzz::RunGame("key N\nwait 1\nkey F1\nwait 0.5\n" + input.script + "quit\n", "X");
    return 0;
}
