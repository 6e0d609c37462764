// Named values that scripted runs read ("state") and set ("poke").
// A program registers its tables and scalars once, under their own names
// (which a table's bounds errors then give);
// a record's fields are registered as "Record.field" and appear in the state
// as members of one object.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/table.h"

namespace platform {

using Value = std::variant<double, std::string>;

struct RegisteredValue {
    std::string name;
    std::vector<Bounds> bounds;  // empty for a scalar
    std::function<Value(const std::vector<int>& index)> get;
    // Sets from the text of a poke; numbers are converted to the value's type.
    std::function<void(const std::vector<int>& index, const std::string& text)> set;
    // Sets from a number already read from a poke's text, as `set` does
    // with that text; empty for values that take text only. A script pokes
    // tens of thousands of times: the text is then read once, not twice.
    std::function<void(const std::vector<int>& index, double number)> set_number = nullptr;
    // Appends the numbers of a table's last dimension, its whole range, the
    // other indices as given, with commas between; empty for text values and
    // scalars. A state dump writes thousands of cells: a call a row.
    std::function<void(std::string& out, const std::vector<int>& index)> append_row = nullptr;
};

void Register(RegisteredValue entry);
// Forgets every registration (tests that rebuild the program's state).
void ClearRegistry();
const std::vector<RegisteredValue>& Registry();

// The whole registry as one JSON object (the "state" script command).
std::string StateJson();
// "NAME [INDEX ...] VALUE" (the "poke" script command); false with a reason
// in `error` when the name, the index count or an index is wrong. An index
// may be a range LO..HI: the cells of the ranges, the last index the
// fastest, take one number each from as many VALUEs, or all the one VALUE.
bool Poke(const std::string& arguments, std::string& error);

namespace detail {
// A number as std::stod reads it, and the same exceptions when it is none.
double ReadNumber(const std::string& text);

template <typename T>
Value ToValue(const T& v) {
    if constexpr (std::is_same_v<T, std::string>) return v;
    else return static_cast<double>(v);
}
// A number that does not fit the value's type is refused (std::out_of_range)
// rather than wrapped; integers round half to even, as the program rounds.
template <typename T>
void FromNumber(T& v, double number) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isfinite(number) && std::abs(number) > static_cast<double>(std::numeric_limits<T>::max())) {
            throw std::out_of_range("number out of range");
        }
        v = static_cast<T>(number);
    } else {
        const double d = std::nearbyint(number);
        if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
              d <= static_cast<double>(std::numeric_limits<T>::max()))) {
            throw std::out_of_range("number out of range");
        }
        v = static_cast<T>(d);
    }
}
template <typename T>
void FromText(T& v, const std::string& text) {
    if constexpr (std::is_same_v<T, std::string>) v = text;
    else FromNumber(v, ReadNumber(text));
}
// A number as the state dump writes it.
void AppendNumber(std::string& out, double v);
// The row writer of a table of T whose last dimension is Lo..Hi, or none
// for text; `cell` gives the cell of that row at a last index.
template <typename T, int Lo, int Hi, typename Cell>
std::function<void(std::string&, const std::vector<int>&)> RowAppender(Cell cell) {
    if constexpr (std::is_same_v<T, std::string>) {
        return nullptr;
    } else {
        return [cell](std::string& out, const std::vector<int>& index) {
            for (int i = Lo; i <= Hi; ++i) {
                if (i != Lo) out += ',';
                AppendNumber(out, static_cast<double>(cell(index, i)));
            }
        };
    }
}
// The setter of a number for a value of type T, or none for text.
template <typename T, typename Cell>
std::function<void(const std::vector<int>&, double)> NumberSetter(Cell cell) {
    if constexpr (std::is_same_v<T, std::string>) return nullptr;
    else return [cell](const std::vector<int>& i, double d) { FromNumber(cell(i), d); };
}
// The entry of a value whose cell at an index `cell` gives (a T&).
template <typename T, typename Cell>
RegisteredValue CellEntry(std::string name, std::vector<Bounds> bounds, Cell cell) {
    return {std::move(name), std::move(bounds),
            [cell](const std::vector<int>& i) { return ToValue(cell(i)); },
            [cell](const std::vector<int>& i, const std::string& s) { FromText(cell(i), s); },
            NumberSetter<T>(cell)};
}
// The entry of a table whose last dimension is Lo..Hi: `at(index, last)`
// gives the cell of the index's row at `last`.
template <typename T, int Lo, int Hi, typename At>
RegisteredValue TableEntry(std::string name, std::vector<Bounds> bounds, At at) {
    RegisteredValue entry = CellEntry<T>(std::move(name), std::move(bounds),
                                         [at](const std::vector<int>& i) -> T& { return at(i, i.back()); });
    entry.append_row = RowAppender<T, Lo, Hi>(at);
    return entry;
}
}  // namespace detail

// The name a table's bounds errors give, for a table also kept out of the
// registry. (Out of the templates below, so that the naming check's renames
// of the table's members reach this use too.)
inline void NameTable(NamedTable& table, const std::string& name) { table.SetName(name); }

template <typename T>
void RegisterScalar(std::string name, T& v) {
    Register(detail::CellEntry<T>(std::move(name), {}, [&v](const std::vector<int>&) -> T& { return v; }));
}

template <typename T, int Lo, int Hi>
void RegisterTable(std::string name, Table1<T, Lo, Hi>& t) {
    NameTable(t, name);
    Register(detail::TableEntry<T, Lo, Hi>(std::move(name), {Bounds{Lo, Hi}},
                                           [&t](const std::vector<int>&, int i) -> T& { return t(i); }));
}

template <typename T, int Lo0, int Hi0, int Lo1, int Hi1>
void RegisterTable(std::string name, Table2<T, Lo0, Hi0, Lo1, Hi1>& t) {
    NameTable(t, name);
    Register(
        detail::TableEntry<T, Lo1, Hi1>(std::move(name), {Bounds{Lo0, Hi0}, Bounds{Lo1, Hi1}},
                                        [&t](const std::vector<int>& i, int j) -> T& { return t(i[0], j); }));
}

template <typename T, int A0, int A1, int B0, int B1, int C0, int C1, int D0, int D1>
void RegisterTable(std::string name, Table4<T, A0, A1, B0, B1, C0, C1, D0, D1>& t) {
    NameTable(t, name);
    Register(detail::TableEntry<T, D0, D1>(
        std::move(name), {Bounds{A0, A1}, Bounds{B0, B1}, Bounds{C0, C1}, Bounds{D0, D1}},
        [&t](const std::vector<int>& i, int j) -> T& { return t(i[0], i[1], i[2], j); }));
}

}  // namespace platform
