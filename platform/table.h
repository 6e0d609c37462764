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
    constexpr int Size() const { return hi - lo + 1; }
    constexpr bool Contains(int i) const { return i >= lo && i <= hi; }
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
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

// T(lo..hi)
template <typename T, int Lo, int Hi>
class Table1 : public NamedTable {
public:
    static constexpr Bounds kBounds{Lo, Hi};
    T& operator()(int i, Caller where = Caller::current()) { return data_[Offset(i, where)]; }
    const T& operator()(int i, Caller where = Caller::current()) const { return data_[Offset(i, where)]; }
    void Fill(const T& v) { data_.fill(v); }
    // The raw storage, first element at index Lo (image buffers, files).
    std::span<T> Words() { return data_; }
    std::span<const T> Words() const { return data_; }

private:
    // Every access: the checks stay inline, the failure out of line.
    std::size_t Offset(int i, Caller where) const {
        if (!kBounds.Contains(i)) [[unlikely]]
            detail::FailIndex(Name(), std::array{i}, where);
        return detail::OffsetIn(kBounds, i);
    }
    std::array<T, kBounds.Size()> data_{};
};

// T(lo0..hi0, lo1..hi1), first index outermost.
template <typename T, int Lo0, int Hi0, int Lo1, int Hi1>
class Table2 : public NamedTable {
public:
    static constexpr Bounds kBounds0{Lo0, Hi0};
    static constexpr Bounds kBounds1{Lo1, Hi1};
    T& operator()(int i, int j, Caller where = Caller::current()) { return data_[Offset(i, j, where)]; }
    const T& operator()(int i, int j, Caller where = Caller::current()) const {
        return data_[Offset(i, j, where)];
    }
    void Fill(const T& v) { data_.fill(v); }

private:
    std::size_t Offset(int i, int j, Caller where) const {
        if (!kBounds0.Contains(i) || !kBounds1.Contains(j)) [[unlikely]]
            detail::FailIndex(Name(), std::array{i, j}, where);
        return detail::OffsetIn(kBounds0, i) * kBounds1.Size() + detail::OffsetIn(kBounds1, j);
    }
    std::array<T, kBounds0.Size() * kBounds1.Size()> data_{};
};

// T(four index ranges), first index outermost.
template <typename T, int Lo0, int Hi0, int Lo1, int Hi1, int Lo2, int Hi2, int Lo3, int Hi3>
class Table4 : public NamedTable {
public:
    static constexpr Bounds kBounds0{Lo0, Hi0};
    static constexpr Bounds kBounds1{Lo1, Hi1};
    static constexpr Bounds kBounds2{Lo2, Hi2};
    static constexpr Bounds kBounds3{Lo3, Hi3};
    T& operator()(int a, int b, int c, int d, Caller where = Caller::current()) {
        return data_[Offset(a, b, c, d, where)];
    }
    const T& operator()(int a, int b, int c, int d, Caller where = Caller::current()) const {
        return data_[Offset(a, b, c, d, where)];
    }
    void Fill(const T& v) { data_.fill(v); }

private:
    std::size_t Offset(int a, int b, int c, int d, Caller where) const {
        if (!kBounds0.Contains(a) || !kBounds1.Contains(b) || !kBounds2.Contains(c) || !kBounds3.Contains(d))
            [[unlikely]]
            detail::FailIndex(Name(), std::array{a, b, c, d}, where);
        return ((detail::OffsetIn(kBounds0, a) * kBounds1.Size() + detail::OffsetIn(kBounds1, b)) *
                    kBounds2.Size() +
                detail::OffsetIn(kBounds2, c)) *
                   kBounds3.Size() +
               detail::OffsetIn(kBounds3, d);
    }
    std::array<T, kBounds0.Size() * kBounds1.Size() * kBounds2.Size() * kBounds3.Size()> data_{};
};

}  // namespace platform
