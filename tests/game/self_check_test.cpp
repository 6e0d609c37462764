// The start-up check of the program file against tampering.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/harness.h"
#include "tests/support/headless_run.h"
#include "torveld3/program_stamp.h"
#include "torveld3/start_up.h"

namespace torveld3 {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadAll(const fs::path& p) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fs::file_size(p)));
    std::ifstream in(p, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void WriteAll(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct CheckCase {
    const char* what;
    void (*spoil)(std::vector<std::uint8_t>&);
    int status;           // of the run: 0 = the check passed
    const char* message;  // part of what the screen shows on failure
};

TEST(SelfCheck, TheBuiltProgramPassesAndAnyChangeStops) {
    const CheckCase cases[] = {
        {"as built", [](std::vector<std::uint8_t>&) {}, 0, ""},
        {"one byte changed", [](std::vector<std::uint8_t>& f) { f[f.size() / 2] ^= 0x01; }, 1, "altered"},
        {"bytes added", [](std::vector<std::uint8_t>& f) { f.insert(f.begin() + 100, 0x90); }, 1, "altered"},
        {"stamp removed", [](std::vector<std::uint8_t>& f) { f.resize(f.size() - stamp::kStampBytes); }, 1,
         "no checksum"},
    };
    const fs::path built = fs::path(TORVELD_GAME_DIR) / "torveld3";
    ASSERT_TRUE(stamp::StampMatches(ReadAll(built))) << "the build stamps the program";
    const fs::path copy =
        fs::temp_directory_path() / ("torveld3_self_check_copy_" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        auto bytes = ReadAll(built);
        c.spoil(bytes);
        WriteAll(copy, bytes);
        SetProgramFile(copy.string());
        const int status = torveld_test::RunProgram(
            "", [] { SelfCheck(); }, c.status == 0 ? torveld_test::kReturns : torveld_test::kStops);
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_NE(platform::TextDump().find(c.message), std::string::npos) << c.what;
    }
    SetProgramFile(built.string());
    EXPECT_EQ(torveld_test::RunProgram("", [] { SelfCheck(); }), 0) << "checks the real program in-process";
    SetProgramFile("/nonexistent/torveld3");
    EXPECT_EQ(torveld_test::RunProgram(
                  "", [] { SelfCheck(); }, torveld_test::kStops),
              1);
    EXPECT_NE(platform::TextDump().find("cannot be read"), std::string::npos);
    fs::remove(copy);
}

TEST(ProgramStamp, RestampingReplacesTheOldStamp) {
    std::vector<std::uint8_t> file{'a', 'b', 'c'};
    const auto once = stamp::Stamped(file);
    EXPECT_EQ(once.size(), file.size() + stamp::kStampBytes);
    EXPECT_TRUE(stamp::StampMatches(once));
    EXPECT_EQ(stamp::Stamped(once), once);
}

}  // namespace
}  // namespace torveld3
