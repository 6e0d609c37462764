// TORVELD3.DOC: shown page by page when I is pressed on the title screen;
// the input's keys turn the pages (fuzz::SplitEvents).
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::SplitEvents(data, size);
    fuzz::PrepareFolder({{"TORVELD3.DOC", input.file}, {"TORVELD3.CFG", fuzz::kVgaConfig}});
    fuzz::RunGame(std::string(fuzz::kToTitle) + "key I\nwait 0.5\n" + input.script + "quit\n");
    return 0;
}
