// The program's start: the self-check of its own file, the banner, the
// tables, the key strings, the seed.
#pragma once

#include <string>

namespace torveld3 {

// The file the self-check reads; by default the running executable. Tests
// that run the program in-process point it at the built game.
void SetProgramFile(std::string path);
const std::string& ProgramFile();

// Verifies the checksum stamped onto the program file at build time; stops
// the program with a clear message when the file was altered.
void SelfCheck();

// Steps before GameLoop: self-check, banner, tables, key strings, seed.
void StartUp();

}  // namespace torveld3
