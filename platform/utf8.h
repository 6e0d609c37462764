// Code page 437 text to and from UTF-8, for the files scripted runs write
// and read.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Appends one character as UTF-8.
void AppendUtf8(std::string& out, char32_t c);
// Each byte as the glyph it shows on the PC screen (byte 0 as a blank).
std::string Cp437ToUtf8(std::string_view bytes);
// UTF-8 to code page 437 bytes; false when a character has no printable
// byte there or the UTF-8 is broken.
bool Utf8ToCp437(std::string_view utf8, std::string& out);

}  // namespace platform
