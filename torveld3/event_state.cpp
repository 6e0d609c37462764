#include "torveld3/event_state.h"

namespace torveld3 {

void RegisterEventState() {}

}  // namespace torveld3
