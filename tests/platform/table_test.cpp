// Tables keep their declared index ranges: an index outside one ends the
// program with the error the DOS program gave, never undefined behaviour.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/harness.h"
#include "platform/table.h"
#include "tests/support/headless_run.h"

namespace {

TEST(Table, AnIndexOutsideTheRangeEndsWithSubscriptOutOfRange) {
    static platform::Table1<int16_t, -2, 25> row;
    static platform::Table2<int16_t, 0, 22, 1, 10> field;
    const struct {
        const char* what;
        std::function<void()> use;
    } cases[] = {
        {"below the first index", [] { row(-3) = 1; }},
        {"past the last index", [] { (void)row(26); }},
        {"first index of two past its end", [] { field(23, 1) = 1; }},
        {"second index of two below its start", [] { (void)field(0, 0); }},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        torveld_test::RunProgram("", c.use, torveld_test::kStops);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(platform::StopMessage().rfind("Subscript out of range", 0), 0u)
            << c.what << ": " << platform::StopMessage();
    }
    // The ends of the ranges themselves are inside.
    torveld_test::RunProgram("", [] {
        row(-2) = 1;
        row(25) = 2;
        field(0, 1) = 3;
        field(22, 10) = 4;
        EXPECT_EQ(row(-2) + row(25) + field(0, 1) + field(22, 10), 10);
    });
}

}  // namespace
