// The values of the settings list: as the file writes them, as the file and
// the command line give them, and as messages and --help name them.
#include <algorithm>
#include <charconv>

#include "platform/host/settings.h"

namespace platform {

namespace {

// One visitor made of several lambdas: it inherits the call operator of each, and std::visit picks
// one by the kind of field the row points to. A kind without a matching lambda does not compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The whole text must be a number within low..high, both included. "12px" stops short of the end,
// empty or overflowing text sets `ec`, and a leading blank or + is refused as well.
std::optional<int> ToInt(std::string_view text, int low, int high) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || v < low || v > high) return std::nullopt;
    return v;
}

// Case counts: "on" is true, but "On" is neither and gives nothing.
std::optional<bool> ToBool(std::string_view text) {
    for (const char* yes : {"true", "yes", "on", "1"})
        if (text == yes) return true;
    for (const char* no : {"false", "no", "off", "0"})
        if (text == no) return false;
    return std::nullopt;
}

}  // namespace

// Written in the same words SetFromText reads, so that a value can go to the file and back.
// Written() in settings_text.cpp also compares these texts to find what differs from the defaults.
std::string ValueText(const SettingRow& row, const Settings& s) {
    return std::visit(Overloaded{
                          [&](bool Settings::*f) -> std::string { return s.*f ? "true" : "false"; },
                          [&](int Settings::*f) { return std::to_string(s.*f); },
                          [&](std::optional<int> Settings::*f) {
                              return s.*f ? std::to_string(*(s.*f)) : std::string("centred");
                          },
                          [&](std::string Settings::*f) { return s.*f; },
                      },
                      row.field);
}

// Changes only the field `row` points to, and only when the text is accepted; on false `s` is as
// it was.
bool SetFromText(const SettingRow& row, Settings& s, std::string_view text) {
    return std::visit(Overloaded{
                          [&](bool Settings::*f) {
                              const auto v = ToBool(text);
                              if (v) s.*f = *v;
                              return v.has_value();
                          },
                          [&](int Settings::*f) {
                              const auto v = ToInt(text, row.low, row.high);
                              if (v) s.*f = *v;
                              return v.has_value();
                          },
                          [&](std::optional<int> Settings::*f) {
                              const auto v = ToInt(text, row.low, row.high);
                              // For "centred" `v` is empty, so the same assignment clears the
                              // field; an accepted "40" stores 40.
                              if (v || text == "centred") s.*f = v;
                              return v || text == "centred";
                          },
                          [&](std::string Settings::*f) {
                              // Only an exact match with one of the row's names will do, so a text
                              // row without names accepts nothing.
                              const bool known = std::any_of(row.names.begin(), row.names.end(),
                                                             [&](const char* n) { return text == n; });
                              if (known) s.*f = std::string(text);
                              return known;
                          },
                      },
                      row.field);
}

std::string ValuesShown(const SettingRow& row) {
    if (row.names.empty()) return std::to_string(row.low) + ".." + std::to_string(row.high);
    // Taken from a fresh Settings, so the marked default follows a change made there.
    const std::string byDefault = ValueText(row, Settings{});
    std::string out;
    for (std::size_t i = 0; i < row.names.size(); ++i) {
        // Three names read "a, b or c": "or" goes before the last, a comma before those between.
        if (i > 0) out += i + 1 == row.names.size() ? " or " : ", ";
        out += row.names[i];
        if (row.names[i] == byDefault) out += " (the default)";
    }
    return out;
}

// Take() in settings_text.cpp puts this after "it wants". The names are joined here anew because
// ValuesShown would mark the default among them.
std::string WantedValue(const SettingRow& row) {
    if (std::holds_alternative<bool Settings::*>(row.field)) return "true or false";
    if (!row.names.empty()) {
        std::string out;
        for (std::size_t i = 0; i < row.names.size(); ++i)
            out += (i == 0 ? "" : i + 1 == row.names.size() ? " or " : ", ") + std::string(row.names[i]);
        return out;
    }
    // Rows with names have returned by now, so ValuesShown gives the range: 0 and 100 make "a
    // whole number 0..100".
    const std::string number = "a whole number " + ValuesShown(row);
    return std::holds_alternative<std::optional<int> Settings::*>(row.field) ? number + " or centred"
                                                                             : number;
}

}  // namespace platform
