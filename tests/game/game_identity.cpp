// The game's tests run under the game's own identity, as its main() sets it.
#include "tests/support/identity.h"
#include "torveld3/identity.h"

namespace {
[[maybe_unused]] testing::Environment* const kAsTheGame = testsupport::RunAs(torveld3::GameIdentity());
}  // namespace
