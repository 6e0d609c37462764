// A music string, as the program hands it to SysPlay: parsed and queued on
// the speaker, then played for a minute of the machine's time.
#include "fuzz_game.h"
#include "platform/harness.h"
#include "platform/sys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string music = fuzz::AsText(data, size);
    platform::RunHeadless("wait 60\n", [&music] {
        SysPlay(music);
        for (;;) SysInkey();
    });
    return 0;
}
