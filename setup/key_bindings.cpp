#include "setup/key_bindings.h"

#include <array>
#include <cctype>
#include <utility>

#include "platform/pc/keyboard.h"

namespace setup {

namespace {

// The scripts' key names the host names otherwise; the others are the same.
constexpr std::array<std::pair<const char*, const char*>, 6> kHostNames = {{
    {"Enter", "Return"},
    {"Esc", "Escape"},
    {"PgUp", "PageUp"},
    {"PgDn", "PageDown"},
    {"Ins", "Insert"},
    {"Del", "Delete"},
}};

}  // namespace

const std::vector<std::string>& BindableKeys() {
    static const std::vector<std::string> keys = {"Left",  "Right", "Up",  "Down",
                                                  "Space", "Enter", "End", "Ins"};
    return keys;
}

std::string HostKeyName(const std::string& key) {
    std::string name = platform::NameOfKey(key);
    // Combinations are the window's or the game's own; glyphs beyond ASCII
    // have no host key name.
    if (name.empty() || name.starts_with("Ctrl") || name.starts_with("Alt+") || name == "ShiftTab" ||
        static_cast<unsigned char>(name[0]) >= 128)
        return {};
    for (const auto& [script, host] : kHostNames) {
        if (name == script) return host;
    }
    // Letters by their key, whatever the shift.
    if (name.size() == 1) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::string BoundTo(const std::map<std::string, std::string>& keys, const std::string& pcKey) {
    std::string hosts;
    for (const auto& [host, pc] : keys) {
        if (pc != pcKey) continue;
        if (!hosts.empty()) hosts += ' ';
        hosts += host;
    }
    return hosts.empty() ? "-" : hosts;
}

void Bind(std::map<std::string, std::string>& keys, const std::string& host, const std::string& pcKey) {
    std::erase_if(keys, [&pcKey](const auto& binding) { return binding.second == pcKey; });
    keys[host] = pcKey;
}

}  // namespace setup
