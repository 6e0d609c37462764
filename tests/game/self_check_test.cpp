// The start-up check of the program file against tampering.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/harness.h"
#include "tests/support/headless_run.h"
#include "tools/program_stamp.h"
#include "torveld3/start_up.h"

namespace torveld3 {
namespace {

namespace fs = std::filesystem;

// The buffer is sized from the file's length before the stream opens, so one read fills it. A
// missing file throws in file_size, before any read.
std::vector<std::uint8_t> ReadAll(const fs::path& p) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fs::file_size(p)));
    std::ifstream in(p, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Truncation matters when the new bytes are fewer than the old, which would otherwise leave the
// old tail in place. The stream closes when the function returns, so the next reader of the path
// finds the bytes on disk.
void WriteAll(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The middle of the program's code: a loadable, executable segment.
std::size_t MiddleOfCode(const std::vector<std::uint8_t>& f) {
    const auto h = stamp::Header(f);
    // Without a readable header the loop never runs and the function falls through to the failure
    // below.
    for (std::uint64_t i = 0; h && i < h->e_phnum; ++i) {
        const auto p = stamp::At<Elf64_Phdr>(f, h->e_phoff + i * sizeof(Elf64_Phdr));
        // Offsets are positions in the file, not load addresses. A segment at offset 0x1000 with
        // 0x500 bytes in the file gives 0x1280.
        if (p && p->p_type == PT_LOAD && (p->p_flags & PF_X) != 0) return p->p_offset + p->p_filesz / 2;
    }
    // The fatal assertions of gtest need a function returning void, so this one records a failure
    // and goes on. The 0 keeps the caller's index inside a file that is not empty.
    ADD_FAILURE() << "no code segment";
    return 0;
}

// The fields apply in order: strip the copy, spoil its bytes, then run the check on it.
struct CheckCase {
    const char* what;
    const char* strip;  // a command run on the copy first, or nullptr
    // A plain function pointer, so a case can only use a lambda without captures.
    void (*spoil)(std::vector<std::uint8_t>&);
    int status;           // of the run: 0 = the check passed
    const char* message;  // what the screen shows on failure
};

TEST(SelfCheck, TheBuiltOrStrippedProgramPassesAndAnyChangeStops) {
    const auto untouched = [](std::vector<std::uint8_t>&) {};
    // Flipping one bit with XOR changes the byte whatever its value was and keeps the file's
    // length, so only the contents can give the change away.
    const auto codeByte = [](std::vector<std::uint8_t>& f) { f[MiddleOfCode(f)] ^= 0x01; };
    // What `cmake --install --strip` and Debian's packaging do.
    const char* plainStrip = "strip";
    const char* debianStrip = "strip --remove-section=.comment --remove-section=.note --strip-unneeded";
    // Inserting at byte 100 lies past the 64-byte ELF header, so the file still starts like a
    // program while all later bytes move up by one. Clearing the state field leaves the record in
    // place, which must be reported as a missing checksum and not as an alteration.
    const CheckCase cases[] = {
        {"as built", nullptr, untouched, 0, ""},
        {"stripped", plainStrip, untouched, 0, ""},
        {"stripped as Debian does", debianStrip, untouched, 0, ""},
        {"one byte of code changed", nullptr, codeByte, 1, "altered"},
        {"stripped, then one byte of code changed", plainStrip, codeByte, 1, "altered"},
        {"bytes added", nullptr, [](std::vector<std::uint8_t>& f) { f.insert(f.begin() + 100, 0x90); }, 1,
         "altered"},
        {"never stamped", nullptr,
         [](std::vector<std::uint8_t>& f) {
             // The result is tested before it is dereferenced. A failed ASSERT here returns from
             // the lambda only, not from the test.
             const auto record = stamp::RecordOffset(f);
             ASSERT_TRUE(record);
             stamp::WriteLe32(f.data() + *record + stamp::kStateAt, 0);
         },
         1, "no checksum"},
        {"not a program", nullptr, [](std::vector<std::uint8_t>& f) { f.assign(64, 0); }, 1, "altered"},
    };
    const fs::path built = fs::path(TORVELD_GAME_DIR) / "torveld3";
    // An unstamped build would make the passing cases below fail for a misleading reason, so the
    // test stops here instead.
    ASSERT_EQ(stamp::Check(ReadAll(built)), stamp::Verdict::kMatches) << "the build stamps the program";
    // The process number keeps test processes running at the same time from sharing one copy.
    const fs::path copy =
        fs::temp_directory_path() / ("torveld3_self_check_copy_" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        // Each case starts from the built file again, so no stripping or spoiling carries over
        // from the case before.
        fs::copy_file(built, copy, fs::copy_options::overwrite_existing);
        if (c.strip) {
            ASSERT_EQ(std::system((std::string(c.strip) + " " + copy.string()).c_str()), 0) << c.what;
        }
        // Read only after stripping, because strip rewrites the file and the spoiling must act on
        // its result.
        auto bytes = ReadAll(copy);
        c.spoil(bytes);
        WriteAll(copy, bytes);
        // The running process is the test program, so the check has to be pointed at the copy.
        SetProgramFile(copy.string());
        const int status = torveld_test::RunProgram(
            "", [] { SelfCheck(); }, c.status == 0 ? torveld_test::kReturns : torveld_test::kStops);
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_NE(platform::TextDump().find(c.message), std::string::npos) << c.what;
    }
    SetProgramFile(built.string());
    EXPECT_EQ(torveld_test::RunProgram("", [] { SelfCheck(); }), 0) << "checks the real program in-process";
    // A file that cannot be opened also stops the program, but with its own message, distinct from
    // that of an altered one.
    SetProgramFile("/nonexistent/torveld3");
    EXPECT_EQ(torveld_test::RunProgram(
                  "", [] { SelfCheck(); }, torveld_test::kStops),
              1);
    EXPECT_NE(platform::TextDump().find("cannot be read"), std::string::npos);
    fs::remove(copy);
}

// The build has already stamped the file, so a second stamp must reproduce it byte for byte. This
// would fail if the result depended on the stamp already present.
TEST(ProgramStamp, StampingTwiceGivesTheSameFile) {
    auto once = ReadAll(fs::path(TORVELD_GAME_DIR) / "torveld3");
    auto twice = once;
    ASSERT_TRUE(stamp::Stamp(twice));
    EXPECT_EQ(twice, once);
    std::vector<std::uint8_t> notAProgram(256, 0);
    EXPECT_FALSE(stamp::Stamp(notAProgram));
}

TEST(ProgramStamp, CrcIsTheCrc32OfZipAndPng) {
    const std::string check = "123456789";
    EXPECT_EQ(stamp::Crc32(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0xCBF43926u);
    // With a length of zero the pointer must not be read, and the sum is 0.
    EXPECT_EQ(stamp::Crc32(nullptr, 0), 0u);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(check.data());
    // The third argument carries the sum of the earlier bytes: "1234" first, then "56789"
    // continued from it, must equal the sum taken in one go.
    EXPECT_EQ(stamp::Crc32(bytes + 4, 5, stamp::Crc32(bytes, 4)), 0xCBF43926u) << "continued in pieces";
}

// A module stays a sequence of whole sections: the stamp ends a custom
// section whose header says how long it is.
TEST(ProgramStamp, ModuleStampIsAWholeCustomSection) {
    // The smallest module: the four magic bytes and the version, with no sections.
    const std::vector<std::uint8_t> module{0x00, 'a', 's', 'm', 0x01, 0x00, 0x00, 0x00};
    ASSERT_TRUE(stamp::module::IsWasmModule(module));
    EXPECT_EQ(stamp::Check(module), stamp::Verdict::kUnstamped);
    auto stamped = module;
    ASSERT_TRUE(stamp::Stamp(stamped));
    ASSERT_EQ(stamp::Check(stamped), stamp::Verdict::kMatches);
    const std::size_t section = module.size();
    EXPECT_EQ(stamped[section], 0) << "a custom section";
    // The section's id is at byte 8 and its size at byte 9, so the size counts from byte 10.
    // WebAssembly sizes are LEB128, so comparing a single byte holds only while the size is below
    // 128.
    EXPECT_EQ(stamped[section + 1], stamped.size() - section - 2) << "its size covers the rest of the file";
    EXPECT_EQ(stamped[section + 2], stamp::module::kMagic.size());
    auto again = stamped;
    ASSERT_TRUE(stamp::Stamp(again));
    EXPECT_EQ(again, stamped) << "restamping keeps one section";
    auto changed = stamped;
    // Byte 5 belongs to the version, not to the magic bytes, so the file is still recognised as a
    // module and the checksum has to catch the change.
    changed[5] ^= 1;
    EXPECT_EQ(stamp::Check(changed), stamp::Verdict::kAltered);
    ASSERT_TRUE(stamp::Stamp(changed));
    EXPECT_EQ(stamp::Check(changed), stamp::Verdict::kMatches) << "a new stamp over a changed module";
    auto cut = stamped;
    cut.pop_back();
    EXPECT_EQ(stamp::Check(cut), stamp::Verdict::kUnstamped) << "a stamp that no longer ends the file";
    const std::vector<std::uint8_t> elf{0x7F, 'E', 'L', 'F'};
    EXPECT_FALSE(stamp::module::IsWasmModule(elf));
}

}  // namespace
}  // namespace torveld3
