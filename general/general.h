// Text routines shared by the game and the dialog toolkit. Pure functions of
// their arguments; positions are 1-based and count bytes.
#pragma once

#include <string>

namespace general {

// Position of the first occurrence of t in s that begins at or after p (p >= 1),
// or 0. An empty s gives 0; an empty t gives p when p <= length(s), else 0.
int FindFrom(const std::string& s, const std::string& t, int p);

// s without leading and trailing blanks and tabs.
std::string TrimBlanks(const std::string& s);

// The part of s before the first occurrence of t; s itself when t is empty or missing.
std::string TextBeforeFirst(const std::string& s, const std::string& t);

// The part of s after the last (non-overlapping) occurrence of t; s itself
// when t is empty or missing.
std::string TextAfterLast(const std::string& s, const std::string& t);

// 1 when t occurs in s, else 0 (nothing occurs in an empty s).
int Contains(const std::string& s, const std::string& t);

// s with the letters a..z turned to A..Z, as BASIC upper-cases; every other
// byte, the accented letters of code page 437 too, stays as it is.
std::string UpperCase(std::string s);

// n as BASIC writes a number: a blank where a positive number's sign would
// stand, then the digits (" 90", "-5").
std::string NumberText(int n);

// The two-byte key text of a key without a character of its own: a zero
// byte, then the key's scan code (72 for Up).
std::string ExtendedKey(int scan);

// Replaces in s every occurrence of t by r; the inserted text is not searched again.
void ReplaceAll(std::string& s, const std::string& t, const std::string& r);

}  // namespace general
