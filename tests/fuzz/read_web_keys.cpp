// The page's key events as the browser backend takes them: the first byte
// holds the modifier bits, the rest the event's text (its KeyboardEvent.key,
// a tab, its KeyboardEvent.code), cut as the page's buffer of 64 bytes cuts
// it. A key the page makes must be a PC key: the BIOS buffer takes it, and
// the scripts' name for it reads back as the same key.
#include <string>

#include "fuzz_reader.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/web/web_keys.h"

namespace {
constexpr std::size_t kEventTextSize = 64;  // with its closing zero
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string text = fuzz::Text(data + 1, std::min(size - 1, kEventTextSize - 1));
    text = text.substr(0, text.find('\0'));
    const std::string key = platform::WebKeyEventToDos(text, data[0]);
    if (key.empty()) return 0;
    const std::string name = fuzz::CheckKeyName(key);
    if (name.empty()) fuzz::Finding("the page makes a key with no name");
    platform::Machine machine;
    if (!platform::PushKey(machine, key)) fuzz::Finding("an empty BIOS buffer refuses the key " + name);
    return 0;
}
