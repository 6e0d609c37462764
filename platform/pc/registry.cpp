#include "platform/registry.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "platform/cp437.h"
#include "platform/pc/words.h"
#include "platform/utf8.h"

namespace platform {
namespace {

std::vector<RegisteredValue>& Entries() {
    static std::vector<RegisteredValue> entries;
    return entries;
}

// Counts the changes to the registry, so that the index by name knows when
// to build itself anew.
unsigned registryChanges = 0;

// An entry found by its name, and whether it holds numbers (else text).
struct Found {
    const RegisteredValue* entry = nullptr;
    bool number = false;
};

// The entry named `name`: a script pokes thousands of times.
Found Find(std::string_view name) {
    static std::unordered_map<std::string, Found> byName;
    static unsigned builtAt = ~0u;
    static Found last;  // pokes come in runs into one table
    if (builtAt != registryChanges) {
        byName.clear();
        for (const auto& e : Entries()) {
            std::vector<int> first;
            for (const Bounds& b : e.bounds) first.push_back(b.lo);
            byName[e.name] = {&e, std::holds_alternative<double>(e.get(first))};
        }
        builtAt = registryChanges;
        last = {};
    }
    if (last.entry != nullptr && last.entry->name == name) return last;
    const auto at = byName.find(std::string(name));
    if (at == byName.end()) return {};
    last = at->second;
    return last;
}

// A whole number written plainly (digits, a minus before them) as the
// double std::stod makes of it; false for any other text.
bool PlainInteger(std::string_view text, double& v) {
    long long i = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
    if (ec != std::errc() || end != text.data() + text.size() || i > (1LL << 53) || i < -(1LL << 53))
        return false;
    v = text[0] == '-' && i == 0 ? -0.0 : static_cast<double>(i);
    return true;
}

// Most numbers are whole or plain decimals, which from_chars reads as stod
// does; false for the rest (a sign, blanks before, hexadecimal, none).
bool QuickNumber(std::string_view text, double& v) {
    if (PlainInteger(text, v)) return true;
#if __cpp_lib_to_chars >= 201611L  // a library that reads floating point
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc() && end == text.data() + text.size()) return true;
#endif
    return false;
}

// Whether the whole of `text` is a number, as std::stod reads numbers.
bool IsNumber(const std::string& text) {
    double v = 0;
    if (QuickNumber(text, v)) return true;
    std::size_t used = 0;
    try {
        (void)std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    return used == text.size();
}

// A CP437 string as a JSON string: control bytes escaped, the rest as the
// characters they show.
void AppendJsonString(std::string& out, const std::string& s) {
    out += '"';
    for (char ch : s) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += static_cast<char>(b);
        } else if (b < 0x20 || b == 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", b);
            out += esc;
        } else {
            AppendUtf8(out, kCp437ToUnicode[b]);
        }
    }
    out += '"';
}

}  // namespace

void detail::AppendNumber(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[64];
    // A value that is exactly a float prints as that float's shortest form.
    const auto f = static_cast<float>(v);
#ifdef __EMSCRIPTEN__
    // The browser build's C++ library has no floating-point to_chars: the
    // fewest digits that read back as the same value.
    const bool is_float = static_cast<double>(f) == v;
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        const double back = std::strtod(buf, nullptr);
        if (is_float ? static_cast<float>(back) == f : back == v) break;
    }
    out += buf;
#else
    // A whole number below 100000 has no shorter form than its digits (the
    // tables hold thousands of them): written as an integer, the same text.
    if (v == std::trunc(v) && std::abs(v) < 100000 && !(v == 0 && std::signbit(v))) {
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int>(v));
        out.append(buf, r.ptr);
        return;
    }
    const auto r = static_cast<double>(f) == v ? std::to_chars(buf, buf + sizeof buf, f)
                                               : std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
#endif
}

namespace {

void AppendValue(std::string& out, const Value& v) {
    if (const auto* d = std::get_if<double>(&v)) detail::AppendNumber(out, *d);
    else AppendJsonString(out, std::get<std::string>(v));
}

// The values of dimension `dim` onward, with the outer indices in `index`.
void AppendValues(std::string& out, const RegisteredValue& e, std::vector<int>& index, std::size_t dim) {
    if (dim == e.bounds.size()) {
        AppendValue(out, e.get(index));
        return;
    }
    out += '[';
    if (dim + 1 == e.bounds.size() && e.append_row) {
        e.append_row(out, index);
        out += ']';
        return;
    }
    const Bounds b = e.bounds[dim];
    for (int i = b.lo; i <= b.hi; ++i) {
        if (i != b.lo) out += ',';
        index[dim] = i;
        AppendValues(out, e, index, dim + 1);
    }
    out += ']';
}

void AppendEntry(std::string& out, const RegisteredValue& e) {
    if (e.bounds.empty()) {
        AppendValue(out, e.get({}));
        return;
    }
    out += "{\"bounds\":[";
    for (std::size_t d = 0; d < e.bounds.size(); ++d) {
        if (d) out += ',';
        out += '[' + std::to_string(e.bounds[d].lo) + ',' + std::to_string(e.bounds[d].hi) + ']';
    }
    out += "],\"values\":";
    std::vector<int> index(e.bounds.size());
    AppendValues(out, e, index, 0);
    out += '}';
}

// Members in registration order; "Record.field" names nest. Names and
// nodes are kept apart: a pair holding the type being defined is refused by
// some standard libraries.
struct Node {
    const RegisteredValue* entry = nullptr;
    std::vector<std::string> names;
    std::vector<Node> members;
    Node& Member(const std::string& name);
};

Node& Node::Member(const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return members[i];
    }
    names.push_back(name);
    members.emplace_back();
    return members.back();
}

void AppendNode(std::string& out, const Node& node) {
    if (node.entry) {
        AppendEntry(out, *node.entry);
        return;
    }
    out += '{';
    bool first = true;
    for (std::size_t i = 0; i < node.members.size(); ++i) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, node.names[i]);
        out += ':';
        AppendNode(out, node.members[i]);
    }
    out += '}';
}

}  // namespace

namespace detail {
double ReadNumber(const std::string& text) {
    double v = 0;
    return QuickNumber(text, v) ? v : std::stod(text);
}
}  // namespace detail

void Register(RegisteredValue entry) {
    auto& entries = Entries();
    ++registryChanges;
    for (auto& e : entries) {
        if (e.name == entry.name) {
            e = std::move(entry);
            return;
        }
    }
    entries.push_back(std::move(entry));
}

void ClearRegistry() {
    Entries().clear();
    ++registryChanges;
}

const std::vector<RegisteredValue>& Registry() { return Entries(); }

std::string StateJson() {
    Node root;
    for (const auto& e : Entries()) {
        Node* node = &root;
        std::string_view rest = e.name;
        for (auto dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
            node = &node->Member(std::string(rest.substr(0, dot)));
            rest.remove_prefix(dot + 1);
        }
        node->Member(std::string(rest)).entry = &e;
    }
    std::string out;
    AppendNode(out, root);
    return out;
}

namespace {

// The indices a poke names in one dimension: one, or a range LO..HI.
struct IndexSpan {
    int lo = 0, hi = 0;
};

// Reads "I" or "LO..HI" within `b`; false with the reason in `error`.
bool ReadIndex(std::string_view text, const Bounds& b, const RegisteredValue& entry, IndexSpan& span,
               std::string& error) {
    const auto dots = text.find("..");
    const std::string_view first = text.substr(0, dots);
    const std::string_view last = dots == std::string_view::npos ? first : text.substr(dots + 2);
    for (const auto& [part, i] : {std::pair{first, &span.lo}, std::pair{last, &span.hi}}) {
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), *i);
        if (part.empty() || end != part.data() + part.size()) {
            error = entry.name + " needs " + std::to_string(entry.bounds.size()) + " whole-number indices";
            return false;
        }
        // A number too large for an int leaves i as it was: outside as well.
        if (ec != std::errc{} || !b.Contains(*i)) {
            error = "index " + std::string(text) + " of " + entry.name + " is outside " +
                    std::to_string(b.lo) + ".." + std::to_string(b.hi);
            return false;
        }
    }
    if (span.lo > span.hi) {
        error = "index " + std::string(text) + " of " + entry.name + " runs backwards";
        return false;
    }
    return true;
}

// The values given for the cells of a range: a text value is the rest of
// the line, for every cell; numbers are one for every cell or one for each.
// (Read as numbers in Poke, which alone may catch in the browser build.)
struct PokeValues {
    std::vector<std::string_view> texts;
    std::vector<double> numbers;  // where read plainly, else NaN: set from the text
};

bool ReadValueTexts(std::string_view rest, const Found& found, std::size_t cells, PokeValues& values,
                    std::string& error) {
    values.texts.clear();
    values.numbers.clear();
    const auto& name = found.entry->name;
    if (!found.number || cells == 1) {
        while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
        std::string_view value = rest.substr(0, rest.find('\n'));
        while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.remove_suffix(1);
        if (value.empty()) {
            error = "poke " + name + " needs a value";
            return false;
        }
        values.texts.push_back(value);
    } else {
        for (std::string_view w = NextWord(rest); !w.empty(); w = NextWord(rest)) values.texts.push_back(w);
        if (values.texts.size() != 1 && values.texts.size() != cells) {
            error = "poke " + name + " needs 1 or " + std::to_string(cells) + " values";
            return false;
        }
    }
    return true;
}

}  // namespace

bool Poke(const std::string& arguments, std::string& error) {
    std::string_view rest = arguments;
    const std::string_view name = NextWord(rest);
    if (name.empty()) {
        error = "poke needs a name and a value";
        return false;
    }
    const Found found = Find(name);
    const RegisteredValue* entry = found.entry;
    if (!entry) {
        error = "no registered value named " + std::string(name);
        return false;
    }
    // Kept from poke to poke: no allocation each time.
    static std::vector<IndexSpan> spans;
    static std::vector<int> index;
    static PokeValues values;
    spans.resize(entry->bounds.size());
    std::size_t cells = 1;
    for (std::size_t d = 0; d < spans.size(); ++d) {
        if (!ReadIndex(NextWord(rest), entry->bounds[d], *entry, spans[d], error)) return false;
        cells *= static_cast<std::size_t>(spans[d].hi - spans[d].lo + 1);
    }
    if (!ReadValueTexts(rest, found, cells, values, error)) return false;
    for (std::size_t i = 0; found.number && i < values.texts.size(); ++i) {
        const std::string_view text = values.texts[i];
        double number = 0;
        if (entry->set_number && QuickNumber(text, number)) {
            values.numbers.push_back(number);
            continue;
        }
        // A number must be all number.
        if (!IsNumber(std::string(text))) {
            error = "not a number for " + entry->name + ": " + std::string(text);
            return false;
        }
        values.numbers.push_back(NAN);
    }
    index.resize(spans.size());
    for (std::size_t d = 0; d < spans.size(); ++d) index[d] = spans[d].lo;
    std::size_t v = 0;
    try {
        for (std::size_t cell = 0; cell < cells; ++cell) {
            if (!values.numbers.empty() && !std::isnan(values.numbers[v])) {
                entry->set_number(index, values.numbers[v]);
            } else {
                entry->set(index, std::string(values.texts[v]));
            }
            if (values.texts.size() > 1) ++v;
            // The next cell, the last index the fastest.
            for (std::size_t d = spans.size(); d-- > 0;) {
                if (index[d] < spans[d].hi) {
                    ++index[d];
                    break;
                }
                index[d] = spans[d].lo;
            }
        }
    } catch (const std::exception&) {
        error = "cannot set " + std::string(name) + " to " + std::string(values.texts[v]);
        return false;
    }
    return true;
}

}  // namespace platform
