// Tables with declared index ranges, as the DOS program declared them.
// Every access is checked: an index outside the range ends the program with
// "Subscript out of range", never undefined behaviour. The message names the
// table (as it was registered, see registry.h), the index and the routine
// that indexed: each accessor takes the place of its call.
#pragma once

#include <array>
#include <cstddef>
#include <source_location>
#include <span>
#include <string>

#include "platform/sys.h"

namespace platform {

struct Bounds {
    int lo;
    int hi;
    constexpr int size() const { return hi - lo + 1; }
    constexpr bool contains(int i) const { return i >= lo && i <= hi; }
};

using Caller = std::source_location;

namespace detail {

// "PlayField(23, 4)" as the failure's subject. Cold and out of line, so that
// the checks before it stay small enough to inline into every access.
[[noreturn, gnu::cold, gnu::noinline]] inline void FailIndex(const std::string& table,
                                                             std::span<const int> index, Caller where) {
    std::string subject = table.empty() ? "table" : table;
    const char* separator = "(";
    for (int i : index) {
        subject += separator + std::to_string(i);
        separator = ", ";
    }
    SysFail("Subscript out of range", subject + ")", where);
}

// The offset of index i within its range (checked by the caller).
constexpr std::size_t OffsetIn(Bounds b, int i) { return static_cast<std::size_t>(i - b.lo); }

}  // namespace detail

// What every table shares: the name its failures give. The name belongs to
// the variable, not to its values: assigning a table keeps its own name.
class NamedTable {
public:
    NamedTable() = default;
    NamedTable(const NamedTable&) = default;
    NamedTable& operator=(const NamedTable&) { return *this; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

// T(lo..hi)
template <typename T, int Lo, int Hi>
class Table1 : public NamedTable {
public:
    static constexpr Bounds bounds{Lo, Hi};
    T& operator()(int i, Caller where = Caller::current()) { return data_[offset(i, where)]; }
    const T& operator()(int i, Caller where = Caller::current()) const { return data_[offset(i, where)]; }
    void fill(const T& v) { data_.fill(v); }
    // The raw storage, first element at index Lo (image buffers, files).
    std::span<T> words() { return data_; }
    std::span<const T> words() const { return data_; }

private:
    // Every access: the checks stay inline, the failure out of line.
    std::size_t offset(int i, Caller where) const {
        if (!bounds.contains(i)) [[unlikely]]
            detail::FailIndex(name(), std::array{i}, where);
        return detail::OffsetIn(bounds, i);
    }
    std::array<T, bounds.size()> data_{};
};

// T(lo0..hi0, lo1..hi1), first index outermost.
template <typename T, int Lo0, int Hi0, int Lo1, int Hi1>
class Table2 : public NamedTable {
public:
    static constexpr Bounds bounds0{Lo0, Hi0};
    static constexpr Bounds bounds1{Lo1, Hi1};
    T& operator()(int i, int j, Caller where = Caller::current()) { return data_[offset(i, j, where)]; }
    const T& operator()(int i, int j, Caller where = Caller::current()) const {
        return data_[offset(i, j, where)];
    }
    void fill(const T& v) { data_.fill(v); }

private:
    std::size_t offset(int i, int j, Caller where) const {
        if (!bounds0.contains(i) || !bounds1.contains(j)) [[unlikely]]
            detail::FailIndex(name(), std::array{i, j}, where);
        return detail::OffsetIn(bounds0, i) * bounds1.size() + detail::OffsetIn(bounds1, j);
    }
    std::array<T, bounds0.size() * bounds1.size()> data_{};
};

// T(four index ranges), first index outermost.
template <typename T, int Lo0, int Hi0, int Lo1, int Hi1, int Lo2, int Hi2, int Lo3, int Hi3>
class Table4 : public NamedTable {
public:
    static constexpr Bounds bounds0{Lo0, Hi0};
    static constexpr Bounds bounds1{Lo1, Hi1};
    static constexpr Bounds bounds2{Lo2, Hi2};
    static constexpr Bounds bounds3{Lo3, Hi3};
    T& operator()(int a, int b, int c, int d, Caller where = Caller::current()) {
        return data_[offset(a, b, c, d, where)];
    }
    const T& operator()(int a, int b, int c, int d, Caller where = Caller::current()) const {
        return data_[offset(a, b, c, d, where)];
    }
    void fill(const T& v) { data_.fill(v); }

private:
    std::size_t offset(int a, int b, int c, int d, Caller where) const {
        if (!bounds0.contains(a) || !bounds1.contains(b) || !bounds2.contains(c) || !bounds3.contains(d))
            [[unlikely]]
            detail::FailIndex(name(), std::array{a, b, c, d}, where);
        return ((detail::OffsetIn(bounds0, a) * bounds1.size() + detail::OffsetIn(bounds1, b)) *
                    bounds2.size() +
                detail::OffsetIn(bounds2, c)) *
                   bounds3.size() +
               detail::OffsetIn(bounds3, d);
    }
    std::array<T, bounds0.size() * bounds1.size() * bounds2.size() * bounds3.size()> data_{};
};

}  // namespace platform
