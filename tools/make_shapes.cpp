// make_shapes SHAPES_TXT SHAPES_DAT: the shape art into the game's shape table.
#include <cstdint>
#include <iostream>
#include <vector>

#include "memory_image.h"
#include "shape_source.h"

namespace {

constexpr int kTableShapes = 51;  // the table has room for 51 shapes; the game uses 28

// The table's value order: shape fastest, then rotation, dx, dy.
int ValueIndex(int s, int r, int dx, int dy) { return s + kTableShapes * (r + 4 * (dx + 4 * dy)); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_shapes SHAPES_TXT SHAPES_DAT\n";
        return 2;
    }
    try {
        const auto shapes = datasrc::ReadShapeArt(argv[1]);
        if (shapes[0].cells[0][1][1] == 0) throw std::runtime_error("shape 0 must hold box cell (1, 1)");
        std::vector<std::uint8_t> bytes(2 * kTableShapes * 4 * 4 * 4, 0);
        for (int s = 0; s < datasrc::kShapeCount; ++s)
            for (int r = 0; r < 4; ++r)
                for (int dx = 0; dx < 4; ++dx)
                    for (int dy = 0; dy < 4; ++dy)
                        bytes[2 * static_cast<std::size_t>(ValueIndex(s, r, dx, dy))] =
                            static_cast<std::uint8_t>(shapes[static_cast<std::size_t>(s)].cells[r][dy][dx]);
        datasrc::WriteMemoryImage(argv[2], bytes);
    } catch (const std::exception& e) {
        std::cerr << "make_shapes: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
