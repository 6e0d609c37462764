// The window's tests run under the game's names, as the program's main()
// sets them: its messages and its folders are named by them.
#include "tests/support/identity.h"

namespace {
[[maybe_unused]] testing::Environment* const kAsTheGame = testsupport::RunAs(testsupport::kGameIdentity);
}  // namespace
