// Stamps the linked program (a native program or a WebAssembly module) with
// the checksum its start-up verifies (tools/program_stamp.h).
// Usage: stamp_program FILE
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "program_stamp.h"

// Loads the whole program file into memory, has Stamp work on the bytes and writes them back over
// the same path. The exit code is 2 for wrong usage and 1 for a failed step.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: stamp_program FILE\n");
        return 2;
    }
    torveld3::stamp::Bytes file;
    {
        // The inner scope closes the input before the same path is opened for writing.
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "stamp_program: cannot read %s\n", argv[1]);
            return 1;
        }
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!torveld3::stamp::Stamp(file)) {
        std::fprintf(stderr, "stamp_program: %s is no module and no 64-bit program with a %s section\n",
                     argv[1], torveld3::stamp::kSectionName.data());
        return 1;
    }
    // Opening truncates the file, so this waits until Stamp has accepted the bytes; a refused file
    // stays as it was.
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out) {
        std::fprintf(stderr, "stamp_program: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
