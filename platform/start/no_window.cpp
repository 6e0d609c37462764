// Built instead of the window backend when the build leaves the window out
// (TORVELD_WINDOW=OFF): a run without --headless says why it cannot start.
#include <cstdio>

#include "platform/sdl/sdl_backend.h"

#include "platform/identity.h"
namespace platform {

std::unique_ptr<Backend> MakeSdlBackend(const Options&, Machine&) {
    Complain("this build has no window; run it with --headless\n");
    return nullptr;
}

}  // namespace platform
