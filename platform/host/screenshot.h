// Screenshots: the visible screen as an indexed-colour PNG at the mode's own
// size (the text screen at 720 x 400). Pixel values are the colour numbers
// on screen, the palette the colours they show; blinking parts are lit.
// They are saved as every file the program writes: whole, or not at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/pc/machine.h"

namespace platform {

// Writes the picture as `pngPath`, replacing what is there; false when the
// file cannot be written.
bool WriteScreenshot(const Machine& machine, const std::string& pngPath);

// Keeps the picture in `folder` under the first of the names SHOT0001.png
// to SHOT9999.png at which nothing is yet, not even a link: no file is ever
// replaced. The file made, or nothing and `error` saying why.
std::optional<std::filesystem::path> SaveNewScreenshot(const Machine& machine,
                                                       const std::filesystem::path& folder,
                                                       std::string& error);

}  // namespace platform
