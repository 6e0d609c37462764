// Stamps the built program with the checksum its start-up verifies.
// Usage: stamp_program FILE
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "program_stamp.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: stamp_program FILE\n");
        return 2;
    }
    std::vector<std::uint8_t> file;
    {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "stamp_program: cannot read %s\n", argv[1]);
            return 1;
        }
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::vector<std::uint8_t> stamped = torveld3::stamp::Stamped(std::move(file));
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(stamped.data()), static_cast<std::streamsize>(stamped.size()));
    if (!out) {
        std::fprintf(stderr, "stamp_program: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
