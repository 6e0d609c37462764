// The browser backend: the emulated PC on a canvas of the page, with the
// page's keyboard, mouse and Web Audio, on the host's clock.
#pragma once

#include <memory>

#include "platform/harness.h"
#include "platform/pc/backend.h"
#include "platform/pc/machine.h"

namespace platform {

// The backend of the page's program. Each page defines its own: the one
// served to players (web_page_backend.cpp) always plays; the tests' page
// (web_test_backend.cpp) runs a script from its address instead.
std::unique_ptr<Backend> MakeWebBackend(const Options& options, Machine& machine);

// The player's backend, with the saves of the page's storage restored
// into the current folder (only the files the options keep).
std::unique_ptr<Backend> MakePlayingWebBackend(const Options& options);

}  // namespace platform
