// The ranges the machine's operations accept: each value at the edge of its
// range is taken, the one beyond stops the program with "Illegal function
// call" (or "Bad file name or number"), as the PC's own checks did.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/harness.h"
#include "platform/sys.h"
#include "tests/support/headless_run.h"

namespace {

// One row of the table: a call, and whether the machine lets it through or stops the program. Rows
// are filled in field order, so a row that ends after taken falls back on the default refusal
// text.
struct RangeCase {
    const char* what;
    // Runs as the whole program of its own run. Rows that set no mode count on that run starting
    // on the text screen: column 80 and text register 15 are taken there even though rows before
    // them switched to graphics.
    std::function<void()> call;
    // Picks both the ending RunProgram is told to expect and the check made afterwards: an empty
    // stop message if true, the refusal text on stderr if false.
    bool taken;
    // Read only when taken is false. Rows override it where the refusal is of another kind: 'Z' is
    // still a drive letter, so "Z:X.TXT" gives "Path not found", while '[' and '@', the characters
    // just after 'Z' and just before 'A', make the name itself bad.
    const char* refusal = "Illegal function call";
};

// The mode has to be set before the call because the limits depend on it: column 41 lies inside
// the text screen's 80 columns but is refused in CGA, and colour 4 is refused in CGA while EGA
// takes 15. A refused mode would stop with the same message as a refused call, so the modes used
// with this helper also appear in rows that must be taken.
void InMode(int mode, const std::function<void()>& call) {
    SysSetMode(mode);
    call();
}

// Sound calls in the background, so that none waits for its sound.
void Background(const std::function<void()>& call) {
    // Must come before the sound call. In the foreground a tone holds its caller until it ends,
    // and 65535 ticks at about 18.2 a second is roughly an hour.
    SysPlay("MB");
    call();
}

// Runs the rows as separate programs, because a refusal ends the program it happens in. Limits are
// mostly tested in pairs, the last value taken and the first one refused, so moving a limit by one
// in either direction fails a row.
TEST(RangeChecks, EdgesAreTakenAndBeyondStops) {
    // VGA palette colours pack three parts into one number, with red in the lowest byte and blue
    // in the third: 0x3F3F3F is 63 in all three, 64 is red one too high, and 64 * 65536 is blue
    // one too high with the other two at 0.
    const RangeCase cases[] = {
        // The cursor: rows 1..25, columns 1..80 (40 in the 320-pixel modes).
        {"locate 25, 80", [] { SysLocate(25, 80); }, true},
        {"locate 1, 1", [] { SysLocate(1, 1); }, true},
        {"locate row 0", [] { SysLocate(0, 1); }, false},
        {"locate row 26", [] { SysLocate(26, 1); }, false},
        {"locate column 0", [] { SysLocate(1, 0); }, false},
        {"locate column 81", [] { SysLocate(1, 81); }, false},
        {"locate column 40 in VGA", [] { InMode(kVgaScreen, [] { SysLocate(25, 40); }); }, true},
        {"locate column 41 in CGA", [] { InMode(kCgaScreen, [] { SysLocate(1, 41); }); }, false},
        {"locate column 80 in the wide EGA mode", [] { InMode(kEgaWideScreen, [] { SysLocate(1, 80); }); },
         true},
        {"cursor shown", [] { SysLocate(1, 1, 1); }, true},
        {"cursor visible 2", [] { SysLocate(1, 1, 2); }, false},
        {"cursor visible -1", [] { SysLocate(1, 1, -1); }, false},
        {"cursor lines 0 to 31", [] { SysLocate(1, 1, 1, 0, 31); }, true},
        {"cursor first line 32", [] { SysLocate(1, 1, 1, 32, 7); }, false},
        {"cursor last line -1", [] { SysLocate(1, 1, 1, 0, -1); }, false},
        // Reading a cell: the same grid.
        {"char at 25, 80", [] { SysCharAt(25, 80, 0); }, true},
        {"char at row 26", [] { SysCharAt(26, 1, 0); }, false},
        {"char at column 0", [] { SysCharAt(1, 0, 1); }, false},
        {"char at column 41 in EGA", [] { InMode(kEgaScreen, [] { SysCharAt(1, 41, 0); }); }, false},
        // Colours: 0..31 on the text screen (16..31 blink), background 0..15;
        // in graphics the mode's own colours.
        {"text colour 31 on 15", [] { SysColour(31, 15); }, true},
        {"text colour 32", [] { SysColour(32); }, false},
        {"text colour -1", [] { SysColour(-1); }, false},
        {"background 16", [] { SysColour(7, 16); }, false},
        {"background -1", [] { SysColour(7, -1); }, false},
        {"CGA colour 3", [] { InMode(kCgaScreen, [] { SysColour(3); }); }, true},
        {"CGA colour 4", [] { InMode(kCgaScreen, [] { SysColour(4); }); }, false},
        {"EGA colour 15", [] { InMode(kEgaScreen, [] { SysColour(15); }); }, true},
        {"EGA colour 16", [] { InMode(kEgaScreen, [] { SysColour(16); }); }, false},
        {"VGA colour 255", [] { InMode(kVgaScreen, [] { SysColour(255); }); }, true},
        {"VGA colour 256", [] { InMode(kVgaScreen, [] { SysColour(256); }); }, false},
        // Modes: 0, 1, 7, 8 and 13 only.
        {"mode 13", [] { SysSetMode(13); }, true},
        {"mode 2", [] { SysSetMode(2); }, false},
        {"mode 6", [] { SysSetMode(6); }, false},
        {"mode 9", [] { SysSetMode(9); }, false},
        {"mode 12", [] { SysSetMode(12); }, false},
        {"mode 14", [] { SysSetMode(14); }, false},
        {"mode -1", [] { SysSetMode(-1); }, false},
        // Pages 0..3.
        {"page 3 to 0", [] { SysCopyPage(3, 0); }, true},
        {"page 0 to 3", [] { SysCopyPage(0, 3); }, true},
        {"page 4 to 0", [] { SysCopyPage(4, 0); }, false},
        {"page 0 to 4", [] { SysCopyPage(0, 4); }, false},
        {"page -1 to 0", [] { SysCopyPage(-1, 0); }, false},
        {"page 0 to -1", [] { SysCopyPage(0, -1); }, false},
        // Palettes: VGA entries 0..255 of 0..63 each; EGA registers 0..15 of the 16 colours; CGA 0..3;
        // the text screen's 16 registers of the EGA's 64 colours.
        {"VGA entry 255, white", [] { InMode(kVgaScreen, [] { SysPalette(255, 0x3F3F3F); }); }, true},
        {"VGA entry 256", [] { InMode(kVgaScreen, [] { SysPalette(256, 0); }); }, false},
        {"VGA red 64", [] { InMode(kVgaScreen, [] { SysPalette(1, 64); }); }, false},
        {"VGA blue 64", [] { InMode(kVgaScreen, [] { SysPalette(1, 64 * 65536); }); }, false},
        {"EGA register 15, colour 15", [] { InMode(kEgaScreen, [] { SysPalette(15, 15); }); }, true},
        {"EGA register 16", [] { InMode(kEgaScreen, [] { SysPalette(16, 1); }); }, false},
        {"EGA colour 16", [] { InMode(kEgaScreen, [] { SysPalette(1, 16); }); }, false},
        {"CGA register 3", [] { InMode(kCgaScreen, [] { SysPalette(3, 15); }); }, true},
        {"CGA register 0", [] { InMode(kCgaScreen, [] { SysPalette(0, 1); }); }, true},
        {"EGA register 0, colour 0", [] { InMode(kEgaScreen, [] { SysPalette(0, 0); }); }, true},
        {"EGA colour -1", [] { InMode(kEgaScreen, [] { SysPalette(2, -1); }); }, false},
        {"CGA register 4", [] { InMode(kCgaScreen, [] { SysPalette(4, 1); }); }, false},
        {"text register 15, colour 63", [] { SysPalette(15, 63); }, true},
        {"text colour 64", [] { SysPalette(0, 64); }, false},
        {"text register -1", [] { SysPalette(-1, 1); }, false},
        // Tones: 37..32767 Hz for 0..65535 ticks.
        {"tone of 37 Hz", [] { Background([] { SysSound(37, 1); }); }, true},
        {"tone of 36 Hz", [] { Background([] { SysSound(36, 1); }); }, false},
        {"tone of 32767 Hz", [] { Background([] { SysSound(32767, 1); }); }, true},
        {"tone of 32768 Hz", [] { Background([] { SysSound(32768, 1); }); }, false},
        {"tone of no ticks", [] { Background([] { SysSound(440, 0); }); }, true},
        {"tone of 65535 ticks", [] { Background([] { SysSound(440, 65535); }); }, true},
        {"tone of 65536 ticks", [] { Background([] { SysSound(440, 65536); }); }, false},
        {"tone of -1 tick", [] { Background([] { SysSound(440, -1); }); }, false},
        // File channels 1..255; a channel with no file open is a bad number.
        {"close channel 0", [] { SysClose(0); }, false, "Bad file name or number"},
        {"end of channel 256", [] { SysEof(256); }, false, "Bad file name or number"},
        {"read a line from channel -1", [] { SysReadLine(-1); }, false, "Bad file name or number"},
        {"read from an unopened channel 255", [] { SysReadChars(1, 255); }, false, "Bad file name or number"},
        {"write to channel 255 opened for output",
         [] {
             // The channel must be open before it is written to, since a channel without a file is
             // refused whatever its number. This name is the one removed at the end of the test.
             SysOpen("RANGE.TMP", OpenMode::kOutput, 255);
             SysWriteLine(255, "x", true);
             // Part of what the row checks: closing has to accept channel 255 just as opening and
             // writing do.
             SysClose(255);
         },
         true},
        // Drive letters A..Z name drives (only C: is there); others are no name.
        {"drive Z", [] { SysOpen("Z:X.TXT", OpenMode::kInput, 1); }, false, "Path not found"},
        {"drive A", [] { SysOpen("a:X.TXT", OpenMode::kInput, 1); }, false, "Path not found"},
        {"a drive past Z", [] { SysOpen("[:X.TXT", OpenMode::kInput, 1); }, false, "Bad file name"},
        {"a drive before A", [] { SysOpen("@:X.TXT", OpenMode::kInput, 1); }, false, "Bad file name"},
        // Drawing in text mode.
        {"a line on the text screen", [] { SysLine(0, 0, 1, 1, 1, LineKind::kLine); }, false},
        {"a line in CGA", [] { InMode(kCgaScreen, [] { SysLine(0, 0, 319, 199, 3, LineKind::kLine); }); },
         true},
    };
    // The checks inside are EXPECTs, so a failing row is reported by its name and the rows after
    // it still run.
    for (const auto& c : cases) {
        // Starts before the run because the refusal is read from what the run writes to stderr.
        testing::internal::CaptureStderr();
        torveld_test::RunProgram("", c.call, c.taken ? torveld_test::kReturns : torveld_test::kStops);
        // Needed for taken rows too, although they ignore the text: googletest allows one stderr
        // capture at a time, so this one must end before the next row starts its own.
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.taken) {
            EXPECT_TRUE(platform::StopMessage().empty()) << c.what << ": " << platform::StopMessage();
        } else {
            // Looks for the text anywhere in the output, so whatever is printed around the message
            // does not matter.
            EXPECT_NE(said.find(c.refusal), std::string::npos) << c.what << ": " << said;
        }
    }
    // Cleans up after the channel 255 row. The result is ignored, so a file that was never created
    // does not fail the test.
    std::remove("RANGE.TMP");
}

}  // namespace
