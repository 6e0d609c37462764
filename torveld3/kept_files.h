// The files the program writes and reads back at its next start.
#pragma once

namespace torveld3 {

inline constexpr const char* kConfigFile = "TORVELD3.CFG";
inline constexpr const char* kHighScoreFile = "TORVELD3.HSC";

}  // namespace torveld3
