// The files the game reads and writes on drive C:, as DOS names them.
#pragma once

#include <array>

namespace torveld3 {

inline constexpr const char* kShapesFile = "SHAPES.DAT";
inline constexpr const char* kCgaTileFile = "CGA.DAT";
inline constexpr const char* kEgaTileFile = "EGA.DAT";
inline constexpr const char* kVgaTileFile = "VGA.DAT";
inline constexpr const char* kHelpFile = "TORVELD3.HLP";
inline constexpr const char* kDocumentFile = "TORVELD3.DOC";
inline constexpr const char* kConfigFile = "TORVELD3.CFG";
inline constexpr const char* kHighScoreFile = "TORVELD3.HSC";

// The files the program writes and reads back at its next start (the page
// keeps only these in the browser's storage).
inline constexpr std::array<const char*, 2> kKeptFiles = {kConfigFile, kHighScoreFile};

// The files the game ships and only reads: any one of them in a folder marks
// it as the game's data folder.
inline constexpr std::array<const char*, 6> kShippedFiles = {kShapesFile,  kVgaTileFile, kEgaTileFile,
                                                             kCgaTileFile, kHelpFile,    kDocumentFile};

}  // namespace torveld3
