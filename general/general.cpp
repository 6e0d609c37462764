/*
 * Searching, cutting and rewriting of byte strings, mostly on top of FindFrom, whose 0 can mean
 * "not found" because positions start at 1. Callers subtract 1 from its result to get an offset
 * for substr. No routine keeps state between calls.
 */
#include "general/general.h"

#include <cstddef>
#include <string>

namespace general {

int FindFrom(const std::string& s, const std::string& t, int p) {
    if (s.empty() || p < 1) return 0;
    const auto start = static_cast<std::size_t>(p - 1);
    if (start >= s.size()) return 0;
    if (t.empty()) return p;
    const std::size_t k = s.find(t, start);
    return k == std::string::npos ? 0 : static_cast<int>(k) + 1;
}

std::string TrimBlanks(const std::string& s) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t first = 0;
    std::size_t last = s.size();
    while (first < last && blank(s[first])) ++first;
    while (last > first && blank(s[last - 1])) --last;
    return s.substr(first, last - first);
}

std::string TextBeforeFirst(const std::string& s, const std::string& t) {
    if (t.empty()) return s;
    const int k = FindFrom(s, t, 1);
    if (k == 0) return s;
    return s.substr(0, static_cast<std::size_t>(k - 1));
}

std::string TextAfterLast(const std::string& s, const std::string& t) {
    if (t.empty()) return s;
    const int ls = static_cast<int>(s.size());
    const int lt = static_cast<int>(t.size());
    int last = 0;
    int p = 1;
    // The bound is the last position where t still fits; a t longer than s skips the loop. For
    // "a.b.c" and "." the hits are 2 and 4, so the result starts at offset 4: "c".
    while (p <= ls - lt + 1) {
        const int k = FindFrom(s, t, p);
        if (k == 0) break;
        last = k;
        p = k + lt;
    }
    if (last == 0) return s;
    return s.substr(static_cast<std::size_t>(last - 1 + lt));
}

int Contains(const std::string& s, const std::string& t) { return FindFrom(s, t, 1) > 0 ? 1 : 0; }

void ReplaceAll(std::string& s, const std::string& t, const std::string& r) {
    if (t.empty()) return;
    // Work on a copy: s stays unchanged until the end, so t or r may refer to s itself.
    std::string w = s;
    const int lt = static_cast<int>(t.size());
    const int lr = static_cast<int>(r.size());
    int p = 1;
    // The last position where t could start, moved with each change of length. Replacing "." by
    // "--" in "a.b." takes q from 4 to 5 and then 6, while p goes to 4 and then 7, which ends the
    // loop.
    int q = static_cast<int>(w.size()) - lt + 1;
    int k = 0;
    do {
        k = FindFrom(w, t, p);
        if (k > 0) {
            w = w.substr(0, static_cast<std::size_t>(k - 1)) + r +
                w.substr(static_cast<std::size_t>(k - 1 + lt));
            p = k + lr;
            q = q + lr - lt;
        }
    } while (k > 0 && p <= q);
    s = w;
}

std::string UpperCase(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string NumberText(int n) {
    // Widened first: the magnitude of the lowest int does not fit an int.
    const long long v = n;
    return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v);
}

std::string ExtendedKey(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

}  // namespace general
