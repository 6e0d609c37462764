// The script language of headless runs, read whole. A script taken must
// give commands in the order of their lines, and every key it sends that
// --record can name must read back as the same key under that name (a
// recorded game replays the keys it recorded).
#include <string>
#include <vector>

#include "fuzz_reader.h"
#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::vector<platform::ScriptCommand> commands;
    std::string error;
    if (!platform::ParseScript(text, commands, error)) {
        if (!error.starts_with("line ")) fuzz::Finding("an error that names no line: " + error);
        return 0;
    }
    int line = 0;
    for (const auto& c : commands) {
        if (c.line <= line)
            fuzz::Finding("command of line " + std::to_string(c.line) + " after line " +
                          std::to_string(line));
        line = c.line;
        for (const std::string& key : c.Keys()) fuzz::CheckKeyName(key);
    }
    return 0;
}
