// The program: the port's options, then the DOS program on the chosen backend.
#include "platform/harness.h"
#include "torveld3/program.h"

int main(int argc, char** argv) {
    int status = 0;
    const auto options = platform::ParseOptions(argc, argv, status);
    if (!options) return status;
    return platform::Run(*options, [] { torveld3::ProgramMain(); });
}
