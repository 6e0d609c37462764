// Screenshots: the visible screen as an indexed-colour PNG at the mode's own
// size (the text screen at 720 x 400). Pixel values are the colour numbers
// on screen, the palette the colours they show; blinking parts are lit.
#pragma once

#include <string>

#include "platform/pc/machine.h"

namespace platform {

// False when the file cannot be written.
bool WriteScreenshot(const Machine& machine, const std::string& pngPath);

}  // namespace platform
