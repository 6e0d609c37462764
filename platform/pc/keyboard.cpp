#include "platform/pc/keyboard.h"

#include <array>
#include <cctype>
#include <utility>

#include "platform/pc/runtime.h"
#include "platform/sys.h"
#include "platform/utf8.h"

namespace platform {
namespace {

std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

struct NamedKey {
    const char* name;
    int code;  // a character, or
    int scan;  // with code 0, the scan code
};

constexpr std::array<NamedKey, 26> kNamedKeys = {{
    {"Enter", 13, 0},    {"Esc", 27, 0}, {"Space", 32, 0}, {"Tab", 9, 0},   {"ShiftTab", 0, 15},
    {"Backspace", 8, 0}, {"Up", 0, 72},  {"Down", 0, 80},  {"Left", 0, 75}, {"Right", 0, 77},
    {"Home", 0, 71},     {"End", 0, 79}, {"PgUp", 0, 73},  {"PgDn", 0, 81}, {"Ins", 0, 82},
    {"Del", 0, 83},      {"F1", 0, 59},  {"F2", 0, 60},    {"F3", 0, 61},   {"F4", 0, 62},
    {"F5", 0, 63},       {"F6", 0, 64},  {"F7", 0, 65},    {"F8", 0, 66},   {"F9", 0, 67},
    {"F10", 0, 68},
}};

// Scan codes of the letter keys A..Z (Alt+letter sends 0 + this).
constexpr std::array<int, 26> kLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

std::string KeyString(const NamedKey& k) {
    return k.code ? std::string(1, static_cast<char>(k.code)) : Extended(k.scan);
}

}  // namespace

bool PushKey(Machine& machine, std::string key) {
    if (key.empty()) return false;
    if (machine.keys.size() >= kKeyBufferSize) return false;
    machine.keys.push_back(std::move(key));
    return true;
}

std::optional<std::string> KeyFromName(std::string_view name) {
    if (name.size() == 1 && static_cast<unsigned char>(name[0]) >= 32) return std::string(name);
    for (const auto& k : kNamedKeys) {
        if (name == k.name) return KeyString(k);
    }
    if (name == "CtrlLeft") return Extended(115);
    if (name == "CtrlRight") return Extended(116);
    const auto letter = [](char c) { return std::toupper(static_cast<unsigned char>(c)) - 'A'; };
    if (name.size() == 6 && name.starts_with("Ctrl+") && std::isalpha(static_cast<unsigned char>(name[5]))) {
        return std::string(1, static_cast<char>(letter(name[5]) + 1));
    }
    if (name.size() == 5 && name.starts_with("Alt+") && std::isalpha(static_cast<unsigned char>(name[4]))) {
        return Extended(kLetterScan[static_cast<std::size_t>(letter(name[4]))]);
    }
    return std::nullopt;
}

std::string NameOfKey(std::string_view key) {
    if (key.size() == 1) {
        const auto c = static_cast<unsigned char>(key[0]);
        for (const auto& k : kNamedKeys) {
            if (k.code == c) return k.name;
        }
        if (c >= 1 && c <= 26) return std::string("Ctrl+") + static_cast<char>('A' + c - 1);
        if (c > 32 && c <= 127) return std::string(key);
        // The upper half of code page 437 as the glyph it shows, so that a
        // recorded script stays UTF-8 text like a hand-written one.
        if (c >= 128) return Cp437ToUtf8(key);
        return {};
    }
    if (key.size() == 2 && key[0] == '\0') {
        const auto scan = static_cast<unsigned char>(key[1]);
        for (const auto& k : kNamedKeys) {
            if (k.code == 0 && k.scan == scan) return k.name;
        }
        if (scan == 115) return "CtrlLeft";
        if (scan == 116) return "CtrlRight";
        for (std::size_t i = 0; i < kLetterScan.size(); ++i) {
            if (kLetterScan[i] == scan) return std::string("Alt+") + static_cast<char>('A' + i);
        }
    }
    return {};
}

}  // namespace platform

std::string SysInkey() {
    using namespace platform;
    Machine& m = M();
    if (m.keys.empty()) {
        NotePoll();
        return {};
    }
    NoteWork();
    std::string key = std::move(m.keys.front());
    m.keys.pop_front();
    return key;
}
