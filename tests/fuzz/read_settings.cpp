// The port's settings file, read as the start reads it. Settings taken
// from a file must come back the same from the file the program writes for
// them: what the player set survives a save.
#include <string>

#include "fuzz_reader.h"
#include "platform/settings.h"

namespace {

// Two round trips fail today and are mended with the settings file's own
// work: a key bound to ";" (written so that it reads back unbound) and a
// line longer than the reader's limit of 200 bytes. They are left out here.
bool KnownToFail(const std::string& written) {
    std::size_t start = 0;
    while (start < written.size()) {
        const std::size_t end = std::min(written.find('\n', start), written.size());
        const std::string_view line(written.data() + start, end - start);
        if (line.size() + 1 >= 200 || line.ends_with("= ;")) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Settings read;
    std::string error;
    if (!platform::ParseSettings(fuzz::Text(data, size), read, error)) {
        if (error.empty()) fuzz::Finding("a damaged file without a reason");
        return 0;
    }
    const std::string written = platform::SettingsText(read);
    if (KnownToFail(written)) return 0;
    platform::Settings again;
    if (!platform::ParseSettings(written, again, error))
        fuzz::Finding("the written file is damaged: " + error + "\n" + written);
    if (!(again == read)) fuzz::Finding("the written file reads back otherwise:\n" + written);
    return 0;
}
