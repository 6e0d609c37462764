// The browser backend: the emulated PC on a canvas of the page, with the
// page's keyboard, mouse and Web Audio, on the host's clock. With a script
// in the page's address (?script=...) it runs the script on the virtual
// clock of the headless machine instead, for the tests.
#pragma once

#include <memory>

#include "platform/harness.h"
#include "platform/pc/backend.h"
#include "platform/pc/machine.h"

namespace platform {

std::unique_ptr<Backend> MakeWebBackend(const Options& options, Machine& machine);

}  // namespace platform
