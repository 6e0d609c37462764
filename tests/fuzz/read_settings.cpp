// The port's settings file, read as the start reads it. Settings taken
// from a file must come back the same from the file the program writes for
// them, and the written file must read with no problem: what the player set
// survives a save.
#include <string>
#include <vector>

#include "fuzz_reader.h"
#include "platform/host/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    const platform::Settings read = platform::ParseSettings(fuzz::Text(data, size), &problems);
    for (const std::string& p : problems)
        if (p.empty()) fuzz::Finding("a bad line without a reason");
    const std::string written = platform::SettingsText(read);
    std::vector<std::string> againProblems;
    const platform::Settings again = platform::ParseSettings(written, &againProblems);
    if (!againProblems.empty())
        fuzz::Finding("the written file has a bad line: " + againProblems.front() + "\n" + written);
    if (!(again == read)) fuzz::Finding("the written file reads back otherwise:\n" + written);
    return 0;
}
