// Tables with declared index ranges, as the DOS program declared them.
// Every access is checked: an index outside the range ends the program with
// "Subscript out of range", never undefined behaviour.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/sys.h"

namespace platform {

struct Bounds {
    int lo;
    int hi;
    constexpr int size() const { return hi - lo + 1; }
    constexpr bool contains(int i) const { return i >= lo && i <= hi; }
};

namespace detail {
inline std::size_t CheckedOffset(Bounds b, int i) {
    if (!b.contains(i)) SysFail("Subscript out of range");
    return static_cast<std::size_t>(i - b.lo);
}
}  // namespace detail

// T(lo..hi)
template <typename T, int Lo, int Hi>
class Table1 {
public:
    static constexpr Bounds bounds{Lo, Hi};
    T& operator()(int i) { return data_[detail::CheckedOffset(bounds, i)]; }
    const T& operator()(int i) const { return data_[detail::CheckedOffset(bounds, i)]; }
    void fill(const T& v) { data_.fill(v); }
    // The raw storage, first element at index Lo (image buffers, files).
    std::span<T> words() { return data_; }
    std::span<const T> words() const { return data_; }

private:
    std::array<T, bounds.size()> data_{};
};

// T(lo0..hi0, lo1..hi1), first index outermost.
template <typename T, int Lo0, int Hi0, int Lo1, int Hi1>
class Table2 {
public:
    static constexpr Bounds bounds0{Lo0, Hi0};
    static constexpr Bounds bounds1{Lo1, Hi1};
    T& operator()(int i, int j) { return data_[offset(i, j)]; }
    const T& operator()(int i, int j) const { return data_[offset(i, j)]; }
    void fill(const T& v) { data_.fill(v); }

private:
    static std::size_t offset(int i, int j) {
        return detail::CheckedOffset(bounds0, i) * bounds1.size() + detail::CheckedOffset(bounds1, j);
    }
    std::array<T, bounds0.size() * bounds1.size()> data_{};
};

// T(four index ranges), first index outermost.
template <typename T, int Lo0, int Hi0, int Lo1, int Hi1, int Lo2, int Hi2, int Lo3, int Hi3>
class Table4 {
public:
    static constexpr Bounds bounds0{Lo0, Hi0};
    static constexpr Bounds bounds1{Lo1, Hi1};
    static constexpr Bounds bounds2{Lo2, Hi2};
    static constexpr Bounds bounds3{Lo3, Hi3};
    T& operator()(int a, int b, int c, int d) { return data_[offset(a, b, c, d)]; }
    const T& operator()(int a, int b, int c, int d) const { return data_[offset(a, b, c, d)]; }
    void fill(const T& v) { data_.fill(v); }

private:
    static std::size_t offset(int a, int b, int c, int d) {
        std::size_t k = detail::CheckedOffset(bounds0, a);
        k = k * bounds1.size() + detail::CheckedOffset(bounds1, b);
        k = k * bounds2.size() + detail::CheckedOffset(bounds2, c);
        return k * bounds3.size() + detail::CheckedOffset(bounds3, d);
    }
    std::array<T, bounds0.size() * bounds1.size() * bounds2.size() * bounds3.size()> data_{};
};

}  // namespace platform
