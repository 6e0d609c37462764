// The identity a test program gives the platform, as a program's main()
// would: the platform names nothing by itself.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "platform/identity.h"

namespace testsupport {

// The game's names, for the test programs of the platform, which cannot ask
// the game (its tests use the game's own).
inline constexpr std::array<const char*, 2> kGameFiles = {"SHAPES.DAT", "TORVELD3.HLP"};
inline const platform::Identity kGameIdentity{"Torveld III", TORVELD_VERSION, "torveld3", kGameFiles};

// Sets `identity` before the first test of the program.
class IdentityEnvironment : public testing::Environment {
public:
    explicit IdentityEnvironment(const platform::Identity& identity) : identity_(identity) {}
    void SetUp() override { platform::SetIdentity(identity_); }

private:
    platform::Identity identity_;
};

// For a test program's file: its tests run under `identity`.
inline testing::Environment* RunAs(const platform::Identity& identity) {
    return testing::AddGlobalTestEnvironment(new IdentityEnvironment(identity));
}

}  // namespace testsupport
