// SHAPES.DAT, read as a game starts it (LoadShapes). A file it takes must
// give every cell its word of the file (low byte first, after the
// seven-byte header; zero past the announced length).
#include <string>

#include "fuzz_reader.h"
#include "torveld3/state.h"
#include "torveld3/well.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = fuzz::Text(data, size);
    fuzz::WriteInput("SHAPES.DAT", file);
    if (fuzz::RunReader(torveld3::LoadShapes) != 0) {
        fuzz::ExpectStopOneOf(
            {"Bad file mode", "Input past end of file", "Subscript out of range", "SHAPES.DAT: shape "});
        return 0;
    }
    const std::size_t length = size >= 7 ? (data[5] | (data[6] << 8)) : 0;
    auto& g = torveld3::G;
    for (int dy = 0; dy <= 3; ++dy)
        for (int dx = 0; dx <= 3; ++dx)
            for (int r = 0; r <= 3; ++r)
                for (int s = 0; s <= 50; ++s) {
                    const std::size_t k = static_cast<std::size_t>(s + 51 * (r + 4 * (dx + 4 * dy)));
                    const auto byte = [&](std::size_t i) { return i < length ? data[7 + i] : 0; };
                    const auto word = static_cast<std::int16_t>(byte(2 * k) | (byte(2 * k + 1) << 8));
                    if (g.Shapes(s, r, dx, dy) != word)
                        fuzz::Finding("Shapes(" + std::to_string(s) + ", " + std::to_string(r) + ", " +
                                      std::to_string(dx) + ", " + std::to_string(dy) + ") is not its word");
                }
    return 0;
}
