// Presenting the program's screen on the page's canvas: only when the
// picture or its blink phase changed, and then only the part that changed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/pc/render.h"

namespace platform {

class Presenter {
public:
    bool Needed(const Machine& machine) const;
    void Present(const Machine& machine);

private:
    std::uint64_t version_ = ~std::uint64_t{0};
    BlinkPhase phase_;
    Picture picture_, shown_;
    std::vector<std::uint8_t> rgba_;  // shown_ as the canvas holds it
};

}  // namespace platform
