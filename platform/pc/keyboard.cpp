/*
 * Key names from scripts, key strings and the machine's type-ahead queue are tied together here. A
 * key string is one character, or character 0 followed by a scan code. PushKey adds such strings
 * at the back of the queue and SysInkey takes them from the front, so keys arrive in the order
 * they were pushed. KeyFromName and NameOfKey translate between names and key strings using the
 * same two tables, so an entry changed there changes both directions.
 */
#include "platform/pc/keyboard.h"

#include <array>
#include <cctype>
#include <utility>

#include "platform/pc/runtime.h"
#include "platform/sys.h"
#include "platform/utf8.h"

namespace platform {
namespace {

// The count of 1 matters: a string built from the literal "\0" alone would be empty, and the
// leading zero would be lost.
std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

struct NamedKey {
    const char* name;
    int code;  // a character, or
    int scan;  // with code 0, the scan code
};

constexpr std::array<NamedKey, 26> kNamedKeys = {{
    {"Enter", 13, 0},
    {"Esc", 27, 0},
    {"Space", 32, 0},
    {"Tab", 9, 0},
    {"ShiftTab", 0, kScanShiftTab},
    {"Backspace", 8, 0},
    {"Up", 0, kScanUp},
    {"Down", 0, kScanDown},
    {"Left", 0, kScanLeft},
    {"Right", 0, kScanRight},
    {"Home", 0, kScanHome},
    {"End", 0, kScanEnd},
    {"PgUp", 0, kScanPgUp},
    {"PgDn", 0, kScanPgDn},
    {"Ins", 0, kScanInsert},
    {"Del", 0, kScanDel},
    {"F1", 0, kScanF1},
    {"F2", 0, kScanF1 + 1},
    {"F3", 0, kScanF1 + 2},
    {"F4", 0, kScanF1 + 3},
    {"F5", 0, kScanF1 + 4},
    {"F6", 0, kScanF1 + 5},
    {"F7", 0, kScanF1 + 6},
    {"F8", 0, kScanF1 + 7},
    {"F9", 0, kScanF1 + 8},
    {"F10", 0, kScanF10},
}};

// Scan codes of the letter keys A..Z (Alt+letter sends 0 + this).
constexpr std::array<int, 26> kLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

std::string KeyString(const NamedKey& k) {
    return k.code ? std::string(1, static_cast<char>(k.code)) : Extended(k.scan);
}

}  // namespace

bool PushKey(Machine& machine, std::string key) {
    // SysInkey returns an empty string for "no key", so an empty key in the queue could not be
    // told from an empty queue.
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
    if (name == "CtrlLeft") return Extended(kScanCtrlLeft);
    if (name == "CtrlRight") return Extended(kScanCtrlRight);
    // Gives 0..25 for either case: "Ctrl+c" yields 2, and adding 1 makes character 3.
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
            // Entries with a character code hold scan 0, so the code test keeps them from matching
            // as extended keys.
            if (k.code == 0 && k.scan == scan) return k.name;
        }
        if (scan == kScanCtrlLeft) return "CtrlLeft";
        if (scan == kScanCtrlRight) return "CtrlRight";
        for (std::size_t i = 0; i < kLetterScan.size(); ++i) {
            if (kLetterScan[i] == scan) return std::string("Alt+") + static_cast<char>('A' + i);
        }
    }
    return {};
}

}  // namespace platform

// Does not wait: an empty queue gives an empty string at once, so callers that need a key must
// loop, as ShowAndWait does.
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
