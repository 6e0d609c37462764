// The page served to players: it always plays, whatever its address says.
#include "platform/web/web_backend.h"

namespace platform {

std::unique_ptr<Backend> MakeWebBackend(const Options& options, Machine& machine) {
    (void)machine;
    return MakePlayingWebBackend(options);
}

}  // namespace platform
