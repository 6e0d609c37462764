// Every file the game reads, damaged in each way a disk or a hand can damage
// it, run through the whole program: each run ends with the platform's
// message for what is wrong, or plays on with a sound reading of the file,
// and no file of the game folder is changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include <unistd.h>

#include "platform/harness.h"
#include "tests/support/headless_run.h"
#include "torveld3/program.h"
#include "torveld3/start_up.h"
#include "torveld3/state.h"

namespace fs = std::filesystem;

namespace {

// Start-up, the title, the instructions, then a piece dropped in play.
constexpr const char* kPlayScript =
    "wait 1\nkey n\nwait 8\nkey a\nwait 1\nkey i\nwait 2\nkey Esc\nwait 2\n"
    "key a\nwait 1\nkey Space\nwait 3\nkey Enter\nwait 1\nkey Enter\nwait 4\n";
// The configuration dialog and its help (no configuration file).
constexpr const char* kHelpScript =
    "wait 1\nkey n\nwait 2\nkey F1\nwait 2\nkey PgDn\nwait 1\nkey Esc\nwait 1\n";

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& p, const std::string& bytes) {
    fs::remove_all(p);
    std::ofstream(p, std::ios::binary) << bytes;
}

using Damage = std::function<void(const fs::path& file)>;

// The damages every file can suffer.
void MakeFolder(const fs::path& f) {
    fs::remove(f);
    fs::create_directory(f);
}
void MakeDevice(const fs::path& f) {
    fs::remove(f);
    fs::create_symlink("/dev/zero", f);
}
void MakeEmpty(const fs::path& f) { WriteAll(f, ""); }
void CutInHalf(const fs::path& f) {
    const std::string bytes = ReadAll(f);
    WriteAll(f, bytes.substr(0, bytes.size() / 2));
}
// Far beyond any real file: 5 MB (sparse, so cheap to make).
void MakeHuge(const fs::path& f) { fs::resize_file(f, 5u << 20); }

// Text files: a line far longer than any real one, and the bytes a text
// reader must not trip over (NUL, Ctrl+Z, 0xFF) inside its lines.
void AddLongLine(const fs::path& f) { WriteAll(f, std::string(40000, 'A') + "\r\n" + ReadAll(f)); }
void AddOddBytes(const fs::path& f) {
    std::string bytes = ReadAll(f);
    std::string odd;
    for (char c : bytes) {
        odd += c;
        if (c == '\n') odd += std::string("\x00\xff", 2);
    }
    WriteAll(f, odd + std::string("\x1a\xff\x00", 3));
}

// The help file: a line put into the topic the dialog's F1 shows.
Damage IntoHelpTopic(std::string line) {
    return [line](const fs::path& f) {
        std::string bytes = ReadAll(f);
        const auto topic = bytes.find("{GRAPHICS MODE}");
        bytes.insert(bytes.find('\n', topic) + 1, line + "\r\n");
        WriteAll(f, bytes);
    };
}

// Memory-image files: values overwritten in the data block.
Damage SetWord(std::size_t index, int value) {
    return [index, value](const fs::path& f) {
        std::string bytes = ReadAll(f);
        bytes[7 + 2 * index] = static_cast<char>(value & 0xFF);
        bytes[7 + 2 * index + 1] = static_cast<char>((value >> 8) & 0xFF);
        WriteAll(f, bytes);
    };
}
// SHAPES.DAT: value k is Shapes(s, r, dx, dy) with k = s + 51 (r + 4 (dx + 4 dy)).
std::size_t ShapeValue(int s, int r, int dx, int dy) {
    return static_cast<std::size_t>(s + 51 * (r + 4 * (dx + 4 * dy)));
}
void EmptyRotation(const fs::path& f) {
    for (int dx = 0; dx < 4; ++dx)
        for (int dy = 0; dy < 4; ++dy) SetWord(ShapeValue(3, 2, dx, dy), 0)(f);
}
Damage OtherFile(const char* source) {
    return [source](const fs::path& f) {
        fs::copy_file(f.parent_path() / source, f, fs::copy_options::overwrite_existing);
    };
}

struct DamageCase {
    const char* name;
    const char* file;
    Damage damage;
    const char* message;  // what the run ends with; "" when it plays on
    bool help = false;    // the file is read by the configuration dialog's help
    const char* config = "VGA NONE\r\n";
};

// Shown as the test's name.
std::string Named(const testing::TestParamInfo<DamageCase>& info) { return info.param.name; }

const DamageCase kCases[] = {
    // The control: the files as shipped play.
    {"undamaged", "SHAPES.DAT", [](const fs::path&) {}, ""},
    // SHAPES.DAT, read at start.
    {"shapes_folder", "SHAPES.DAT", MakeFolder, "Path/File access error"},
    {"shapes_device", "SHAPES.DAT", MakeDevice, "Path/File access error"},
    {"shapes_empty", "SHAPES.DAT", MakeEmpty, "Bad file mode"},
    {"shapes_half", "SHAPES.DAT", CutInHalf, "Input past end of file"},
    {"shapes_huge", "SHAPES.DAT", MakeHuge, "Out of memory"},
    {"shapes_empty_rotation", "SHAPES.DAT", EmptyRotation, "SHAPES.DAT: shape 3 rotation 2 has no cells"},
    {"shapes_cell_of_2", "SHAPES.DAT", SetWord(ShapeValue(1, 0, 1, 1), 2), "SHAPES.DAT: shape 1 has a cell"},
    {"shapes_cell_of_32767", "SHAPES.DAT", SetWord(ShapeValue(0, 0, 1, 1), 32767), "SHAPES.DAT: shape 0 has"},
    {"shapes_cell_of_ffff", "SHAPES.DAT", SetWord(ShapeValue(40, 3, 0, 0), 0xFFFF),
     "SHAPES.DAT: shape 40 has"},
    // The tile file of the mode played (VGA here), read for every title screen.
    {"tiles_folder", "VGA.DAT", MakeFolder, "Path/File access error"},
    {"tiles_device", "VGA.DAT", MakeDevice, "Path/File access error"},
    {"tiles_empty", "VGA.DAT", MakeEmpty, "Bad file mode"},
    {"tiles_half", "VGA.DAT", CutInHalf, "Input past end of file"},
    {"tiles_huge", "VGA.DAT", MakeHuge, "Out of memory"},
    {"tiles_of_cga", "VGA.DAT", OtherFile("CGA.DAT"), "VGA.DAT: tile 0 is not a 13 x 13 picture"},
    {"tiles_of_ega", "VGA.DAT", OtherFile("EGA.DAT"), "VGA.DAT: tile 0 is not a 13 x 13 picture"},
    {"tiles_header_of_tile_77", "VGA.DAT", SetWord(90 * 77, 0x7FFF), "VGA.DAT: tile 77 is not"},
    {"tiles_odd_bytes", "VGA.DAT", SetWord(90 * 5 + 10, 0xFF1A), ""},  // pixels only: a wrong colour
    // The other modes' tile files.
    {"cga_folder", "CGA.DAT", MakeFolder, "Path/File access error", false, "CGA NONE\r\n"},
    {"cga_half", "CGA.DAT", CutInHalf, "Input past end of file", false, "CGA NONE\r\n"},
    {"cga_of_vga", "CGA.DAT", OtherFile("VGA.DAT"), "CGA.DAT: tile 0 is not", false, "CGA NONE\r\n"},
    {"cga_undamaged", "CGA.DAT", [](const fs::path&) {}, "", false, "CGA NONE\r\n"},
    {"ega_device", "EGA.DAT", MakeDevice, "Path/File access error", false, "EGA NONE\r\n"},
    {"ega_huge", "EGA.DAT", MakeHuge, "Out of memory", false, "EGA NONE\r\n"},
    {"ega_of_cga", "EGA.DAT", OtherFile("CGA.DAT"), "EGA.DAT: tile 0 is not", false, "EGA NONE\r\n"},
    {"ega_undamaged", "EGA.DAT", [](const fs::path&) {}, "", false, "EGA NONE\r\n"},
    // TORVELD3.HSC, read at start.
    {"scores_folder", "TORVELD3.HSC", MakeFolder, "Path/File access error"},
    {"scores_device", "TORVELD3.HSC", MakeDevice, "Path/File access error"},
    {"scores_empty", "TORVELD3.HSC", MakeEmpty, "Input past end of file"},
    {"scores_half", "TORVELD3.HSC", CutInHalf, "Input past end of file"},
    {"scores_huge", "TORVELD3.HSC", MakeHuge, "Out of memory"},
    {"scores_long_line", "TORVELD3.HSC", AddLongLine, "Line buffer overflow"},
    {"scores_odd_bytes", "TORVELD3.HSC", AddOddBytes, ""},
    // TORVELD3.CFG, read at start; a folder or a device is no configuration
    // file: the dialog opens (and the script leaves it).
    {"config_folder", "TORVELD3.CFG", MakeFolder, ""},
    {"config_device", "TORVELD3.CFG", MakeDevice, ""},
    {"config_empty", "TORVELD3.CFG", MakeEmpty, ""},
    {"config_half", "TORVELD3.CFG", CutInHalf, ""},
    {"config_huge", "TORVELD3.CFG", MakeHuge, "Out of memory"},
    {"config_long_line", "TORVELD3.CFG", AddLongLine, "Line buffer overflow"},
    {"config_odd_bytes", "TORVELD3.CFG", AddOddBytes, ""},
    // TORVELD3.DOC, read by the instructions viewer.
    {"document_folder", "TORVELD3.DOC", MakeFolder, "Path/File access error"},
    {"document_device", "TORVELD3.DOC", MakeDevice, "Path/File access error"},
    {"document_empty", "TORVELD3.DOC", MakeEmpty, "Input past end of file"},
    {"document_half", "TORVELD3.DOC", CutInHalf, ""},
    {"document_huge", "TORVELD3.DOC", MakeHuge, "Out of memory"},
    {"document_long_line", "TORVELD3.DOC", AddLongLine, "Line buffer overflow"},
    {"document_odd_bytes", "TORVELD3.DOC", AddOddBytes, ""},
    // TORVELD3.HLP, read by the dialog's help; one that cannot be found is
    // reported in the help box and the dialog goes on.
    {"help_folder", "TORVELD3.HLP", MakeFolder, "", true},
    {"help_device", "TORVELD3.HLP", MakeDevice, "", true},
    {"help_empty", "TORVELD3.HLP", MakeEmpty, "", true},
    {"help_half", "TORVELD3.HLP", CutInHalf, "", true},
    {"help_huge", "TORVELD3.HLP", MakeHuge, "Out of memory", true},
    {"help_long_line", "TORVELD3.HLP", AddLongLine, "", true},
    {"help_odd_bytes", "TORVELD3.HLP", AddOddBytes, "", true},
    {"help_topic_of_many_words", "TORVELD3.HLP", IntoHelpTopic(std::string(30000, 'w') + " x"), "", true},
    {"help_topic_of_one_long_word", "TORVELD3.HLP", IntoHelpTopic(std::string(30000, 'w')), "", true},
    {"help_topic_line_too_long", "TORVELD3.HLP", IntoHelpTopic(std::string(40000, 'w')),
     "Line buffer overflow", true},
};

class DamagedFiles : public testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("torveld3_damaged_" + std::to_string(::getpid()) + "_" + GetParam().name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const auto& e : fs::directory_iterator(TORVELD_GAME_DIR)) {
            if (e.path().extension() != "") fs::copy_file(e.path(), dir_ / e.path().filename());
        }
        old_dir_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(old_dir_);
        fs::remove_all(dir_);
        torveld3::SetProgramFile("/proc/self/exe");
    }
    // What the folder holds: the contents of its files, "<folder>" or the
    // target of a link.
    std::map<std::string, std::string> Contents() const {
        std::map<std::string, std::string> all;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename().string();
            if (fs::is_symlink(e.symlink_status())) all[name] = "-> " + fs::read_symlink(e.path()).string();
            else if (e.is_directory()) all[name] = "<folder>";
            else all[name] = ReadAll(e.path());
        }
        return all;
    }
    fs::path dir_, old_dir_;
};

TEST_P(DamagedFiles, EndWithTheirMessageOrPlayOnAndChangeNoFile) {
    const DamageCase& c = GetParam();
    // No sound; the help cases need the dialog, which opens without a file.
    WriteAll(dir_ / "TORVELD3.CFG", c.config);
    if (c.help) fs::remove(dir_ / "TORVELD3.CFG");
    c.damage(dir_ / c.file);
    const auto before = Contents();
    torveld3::SetProgramFile((fs::path(TORVELD_GAME_DIR) / "torveld3").string());

    testing::internal::CaptureStderr();
    // A damaged file the game refuses stops it with the message; any other
    // plays on until the script is used up.
    const int status = torveld_test::RunProgram(
        c.help ? kHelpScript : kPlayScript, [] { torveld3::ProgramMain(); },
        *c.message != 0 ? torveld_test::kStops : torveld_test::kScriptUsedUp);
    const std::string err = testing::internal::GetCapturedStderr();

    if (*c.message != 0) {
        EXPECT_EQ(status, 1) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    } else {
        EXPECT_EQ(status, 0) << err;
        // The run got as far as the script takes it: into play, or the help.
        if (c.help) {
            EXPECT_NE(platform::TextDump().find("Configuration"), std::string::npos);
        } else if (std::string(c.file) != "TORVELD3.CFG") {
            EXPECT_GT(torveld3::G.Score, 0);
        }
    }
    EXPECT_EQ(Contents(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DamagedFiles, testing::ValuesIn(kCases), Named);

}  // namespace
