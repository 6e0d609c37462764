// TORVELD3.CFG, read as the start reads it. Whatever its line says, the
// game must come out with a graphics mode and a sound setting it can run.
#include "fuzz_reader.h"
#include "torveld3/configure.h"
#include "torveld3/state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteInput("TORVELD3.CFG", fuzz::Text(data, size));
    auto& g = torveld3::G;
    // The start's values before the file is read.
    g.GraphicsMode = torveld3::kNoGraphicsMode;
    g.SoundOn = 0;
    if (fuzz::RunReader(torveld3::ReadConfigFile) != 0) {
        fuzz::ExpectStopOneOf({});
        return 0;
    }
    const int mode = g.GraphicsMode;
    if (mode != torveld3::kNoGraphicsMode && mode != torveld3::kCga && mode != torveld3::kEga &&
        mode != torveld3::kVga)
        fuzz::Finding("GraphicsMode " + std::to_string(mode));
    if (g.SoundOn != 0 && g.SoundOn != 1) fuzz::Finding("SoundOn " + std::to_string(g.SoundOn));
    return 0;
}
