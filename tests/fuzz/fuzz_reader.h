// What the fast fuzzing programs share: no game runs; the code that reads
// one input is called straight on it, many thousand times a second. A
// reader that needs the machine (its files, its screen) runs on a fresh
// headless machine without a script, so that a failure's message ends the
// run at once. Each program checks what it can check cheaply; a broken
// check is a finding, as a crash or a sanitizer report is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fuzz {

// Writes a file of that name into a folder of this process's own, to which
// the first call moves.
void WriteInput(const std::string& name, std::string_view bytes);

// Runs `reader` on a fresh headless machine in that folder; returns the
// exit status (0: it returned; 1: a failure or stop ended it).
int RunReader(const std::function<void()>& reader);

// The message that ended the last run ("" when none did) must start with
// one of `expected`: a damaged input may end the program with these, any
// other is a finding.
void ExpectStopOneOf(std::initializer_list<std::string_view> expected);

// Reports what broke (on standard output, as the fuzzer may close standard
// error) and aborts, which the fuzzer keeps as a crash.
[[noreturn]] void Finding(const std::string& what);

// The name --record writes for a key (empty when it has none), or a
// finding when a script's "key" command would not read that name back as
// the same key: a recorded game must replay the keys it recorded.
std::string CheckKeyName(const std::string& key);

// The input as text.
std::string Text(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
