// The poke command of scripted runs ("NAME [INDEX ...] VALUE", the input's
// first line) on the registry of the game's and the toolkit's state. A
// poke refused must say why; one taken must leave the value it names
// reading back as the value given (a number rounded to the value's type;
// of a range of indices, the first cell and the first value).
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "cua/toolkit_state.h"
#include "fuzz_reader.h"
#include "platform/pc/words.h"
#include "platform/registry.h"
#include "torveld3/state.h"

namespace {

// The entry and index the poke named, as its words give them.
const platform::RegisteredValue* Named(std::string_view line, std::vector<int>& index, std::string& value) {
    const std::string name(platform::NextWord(line));
    for (const auto& e : platform::Registry()) {
        if (e.name != name) continue;
        for (std::size_t i = 0; i < e.bounds.size(); ++i)
            index.push_back(std::stoi(std::string(platform::NextWord(line))));
        value = std::string(line);
        while (!value.empty() && platform::IsBlank(value.front())) value.erase(0, 1);
        value = value.substr(0, value.find('\n'));
        value.erase(value.find_last_not_of(" \r") + 1);
        return &e;
    }
    return nullptr;
}

bool Close(double got, double given) {
    if (std::isnan(given)) return std::isnan(got);
    if (std::isinf(given)) return got == given;
    // Integers round to the nearest; a float keeps about seven digits.
    return std::abs(got - given) <= 0.5 + std::abs(given) * 1e-6;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        torveld3::RegisterGameState();
        cua::RegisterToolkitState();
        return true;
    }();
    (void)registered;
    std::string line = fuzz::Text(data, size);
    line = line.substr(0, line.find_first_of("\r\n"));
    std::string error;
    if (!platform::Poke(line, error)) {
        if (error.empty()) fuzz::Finding("a poke refused without a reason");
        return 0;
    }
    std::vector<int> index;
    std::string value;
    const platform::RegisteredValue* entry = Named(line, index, value);
    if (!entry) fuzz::Finding("a poke of no registered name was taken");
    const platform::Value got = entry->get(index);
    if (const auto* text = std::get_if<std::string>(&got)) {
        if (*text != value) fuzz::Finding(entry->name + " reads back as " + *text + ", not " + value);
    } else if (!Close(std::get<double>(got), std::stod(value))) {
        fuzz::Finding(entry->name + " reads back as " + std::to_string(std::get<double>(got)) + ", not " +
                      value);
    }
    return 0;
}
