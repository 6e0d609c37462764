#include "platform/identity.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace platform {
namespace {

std::optional<Identity>& Held() {
    static std::optional<Identity> identity;
    return identity;
}

}  // namespace

void SetIdentity(const Identity& identity) { Held() = identity; }

const Identity& TheIdentity() {
    if (!Held()) {
        // A fault of the program's own start, not of the player's: no folder
        // may be named without it.
        std::fputs("the program has not said who it is (platform::SetIdentity)\n", stderr);
        std::abort();
    }
    return *Held();
}

}  // namespace platform
