// Who the game is, for the platform: its name, version, folder name and
// shipped files.
#pragma once

#include "platform/identity.h"

namespace torveld3 {

const platform::Identity& GameIdentity();

}  // namespace torveld3
