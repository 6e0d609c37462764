// The window backend: the emulated PC in an SDL window with sound, on the
// host's clock. Nothing of SDL shows outside platform/sdl/.
#pragma once

#include <memory>

#include "platform/harness.h"
#include "platform/pc/backend.h"
#include "platform/pc/machine.h"

namespace platform {

// Opens the window (and the audio device, when there is one). Returns
// nothing, with the reason on standard error, when no window can be opened.
std::unique_ptr<Backend> MakeSdlBackend(const Options& options, Machine& machine);

}  // namespace platform
