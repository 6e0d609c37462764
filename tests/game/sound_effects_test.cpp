// The music strings of the effects that depend on their arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_well_fixture.h"

namespace torveld3 {
namespace {

using namespace testing;
using Strings = std::vector<std::string>;

struct TempoCase {
    float fall_interval;
    int tempo;
};

TEST(EffectTempo, FollowsTheFallInterval) {
    const TempoCase cases[] = {{0.3f, 128}, {0.1f, 179},   {0.2971f, 129}, {0.0129f, 201},
                               {0.5f, 128}, {-0.21f, 255}, {-1.0f, 255}};
    RunInWell([&] {
        for (const auto& c : cases) {
            G.FallInterval = c.fall_interval;
            EXPECT_EQ(EffectTempo(), c.tempo) << c.fall_interval;
        }
        G.FallInterval = 0.1f;
        EXPECT_EQ(EffectStrings(26, 0), Strings{"MBL64t 179"});
        EXPECT_EQ(EffectStrings(25, 0), (Strings{"t255O6L64e", "MBL64t 179"}));
    });
}

struct NoteCase {
    int effect, note;
    Strings strings;
};

TEST(EffectStrings, NotesFromTheArgument) {
    const NoteCase cases[] = {
        {9, 10, {"L32n10", "n14", "n17", "n22"}},
        {12, 40, {"L32n40", "n43", "n47", "n52"}},
        {15, 33, {"L64n33"}},
        {17, 49, {"L64n49n62"}},
        {28, 8, {"L64n8n16"}},
        {27, 0, {}},
        {27, 2, {"L16n24", "n26"}},
        {27, 6, {"L16n24", "n26", "n28", "n29"}},
        {29, 0, {}},
        {-1, 0, {}},
        {0, 0, {"MBL64"}},
    };
    RunInWell([&] {
        for (const auto& c : cases) EXPECT_EQ(EffectStrings(c.effect, c.note), c.strings) << c.effect;
    });
}

}  // namespace
}  // namespace torveld3
