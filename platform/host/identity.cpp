#include "platform/identity.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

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

void Complain(const char* format, ...) {
    // Made whole before it is written, so that it reaches the stream in one
    // piece, however long (a usage text follows some).
    std::va_list values;
    va_start(values, format);
    std::va_list again;
    va_copy(again, values);
    const int length = std::vsnprintf(nullptr, 0, format, values);
    va_end(values);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    // A message must not end the run: without a name it goes out as it is.
    if (!Held()) {
        std::fputs(text.c_str(), stderr);
        return;
    }
    const std::string_view name = Held()->folder;
    std::fprintf(stderr, "%.*s: %s", static_cast<int>(name.size()), name.data(), text.c_str());
}

}  // namespace platform
