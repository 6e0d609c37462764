// The program's whole view of the PC: screen, keyboard, clock, speaker,
// mouse driver and disk. Everything above platform/ reaches the machine only
// through these operations. Texts are byte strings in code page 437;
// rows and columns count from 1, pixels from (0, 0) at the top left.
#pragma once

#include <cstdint>
#include <source_location>
#include <span>
#include <string>
#include <string_view>

// Operations that can fail take the place they are called from (left to
// its default), so that a failure names the program's routine that asked.

// ---- Screen and keyboard -------------------------------------------------

// Writes text at the cursor in the current colours; newline moves the cursor
// to column 1 of the next row (scrolling past the last row). Some codes act
// instead of showing: 7 beeps, 9 moves to the next tab stop (every 8
// columns), 10 and 13 start a new line, 11 homes the cursor, 12 clears the
// screen, 28 to 31 move the cursor right, left, up and down.
void SysPrint(std::string_view text, bool newline);
// Moves the cursor; visible shows (1) or hides (0) it; first/last are the
// scan lines 0..7 lit within the character cell.
void SysLocate(int row, int column, std::source_location caller = std::source_location::current());
void SysLocate(int row, int column, int visible,
               std::source_location caller = std::source_location::current());
void SysLocate(int row, int column, int visible, int firstLine, int lastLine,
               std::source_location caller = std::source_location::current());
// Colours for later output; in graphics modes only the foreground counts.
void SysColour(int foreground, std::source_location caller = std::source_location::current());
void SysColour(int foreground, int background, std::source_location caller = std::source_location::current());
// The modes of SysSetMode.
enum SysScreenMode : int {
    kTextScreen = 0,     // 80 x 25 text
    kCgaScreen = 1,      // 320 x 200, 4 colours
    kEgaScreen = 7,      // 320 x 200, 16 colours
    kEgaWideScreen = 8,  // 640 x 200, 16 colours
    kVgaScreen = 13,     // 320 x 200, 256 colours
};
// Selects a mode (the numbers above) and clears the screen.
void SysSetMode(int mode, int colourSwitch = 0,
                std::source_location caller = std::source_location::current());
void SysCls();
// Character code (wantAttribute 0) or attribute (1) of a text cell of page 0.
int SysCharAt(int row, int column, int wantAttribute,
              std::source_location caller = std::source_location::current());
void SysCopyPage(int from, int to, std::source_location caller = std::source_location::current());
// Never waits: "" when no key is waiting, one character for an ordinary key,
// character 0 + scan code for an extended key.
std::string SysInkey();
// The scan codes of the extended keys.
enum SysScanCode : int {
    kScanShiftTab = 15,
    kScanF1 = 59,  // F1..F10 follow one another
    kScanF10 = 68,
    kScanHome = 71,
    kScanUp = 72,
    kScanPgUp = 73,
    kScanLeft = 75,
    kScanRight = 77,
    kScanEnd = 79,
    kScanDown = 80,
    kScanPgDn = 81,
    kScanInsert = 82,
    kScanDel = 83,
    kScanCtrlLeft = 115,
    kScanCtrlRight = 116,
};
// Time of day as "HH:MM:SS".
std::string SysTime();

// ---- Graphics ------------------------------------------------------------

enum class LineKind { kLine = 0, kBox = 1, kFilledBox = 2 };
void SysLine(int x1, int y1, int x2, int y2, int colour, LineKind kind,
             std::source_location caller = std::source_location::current());
// Continues a chain: from the last point drawn to (x2, y2).
void SysLine(int x2, int y2, int colour, LineKind kind,
             std::source_location caller = std::source_location::current());

// Image buffers are arrays of 16-bit words; an image starts at a word index
// (counted from the span's first word) with two header words (width, height
// in rows) and the rows follow in the current mode's packing. Each row is
// padded to a whole byte:
//   mode 1:    width x 2 in word 0; 2 bits a pixel, leftmost in the top bits;
//   mode 7, 8: width in word 0; each row as four plane rows (blue, green,
//              red, intensity bit), 8 pixels a byte, leftmost in bit 7;
//   mode 13:   width x 8 in word 0; one byte a pixel.
// Bytes fill each word low byte first. An image partly off the screen fails
// with "Illegal function call".
enum class PutAction { kCopy, kInvert, kAnd, kOr, kXor };
void SysGetImage(int x1, int y1, int x2, int y2, std::span<int16_t> buffer, int index,
                 std::source_location caller = std::source_location::current());
void SysPutImage(int x, int y, std::span<const int16_t> buffer, int index, PutAction action,
                 std::source_location caller = std::source_location::current());
// One palette entry; in mode 13 colour = red + 256 green + 65536 blue, 0..63 each.
void SysPalette(int attribute, int32_t colour);
// Loads a memory-image file (0xFD, segment, offset, length, bytes) into the
// buffer from word `offset`.
void SysLoadImage(std::string_view file, std::span<int16_t> buffer, int offset,
                  std::source_location caller = std::source_location::current());

// ---- Sound ---------------------------------------------------------------

void SysPlay(std::string_view music, std::source_location caller = std::source_location::current());
void SysSound(double frequency_hz, double ticks,
              std::source_location caller = std::source_location::current());
void SysBeep();

// ---- Clock and random numbers ---------------------------------------------

// Seconds since midnight in whole clock ticks (about 18.2 a second).
float SysTimer();
float SysRandom();  // uniform in [0, 1)
void SysRandomize(double seed);

// ---- Files and system ----------------------------------------------------

enum class OpenMode { kInput, kOutput, kBinary };
void SysOpen(std::string_view name, OpenMode mode, int channel,
             std::source_location caller = std::source_location::current());
std::string SysReadLine(int channel, std::source_location caller = std::source_location::current());
std::string SysReadChars(int count, int channel,
                         std::source_location caller = std::source_location::current());
void SysWriteLine(int channel, std::string_view text, bool newline,
                  std::source_location caller = std::source_location::current());
bool SysEof(int channel, std::source_location caller = std::source_location::current());
int32_t SysFileLength(int channel, std::source_location caller = std::source_location::current());
int32_t SysSeek(int channel,
                std::source_location caller = std::source_location::current());  // 1-based byte position
void SysSeek(int channel, int32_t position, std::source_location caller = std::source_location::current());
void SysClose(int channel, std::source_location caller = std::source_location::current());
std::string SysCommandLine();
void SysShell(std::string_view command);
void SysChangeDir(std::string_view path, std::source_location caller = std::source_location::current());
bool SysFindFirst(std::string_view name, int attributes,
                  std::source_location caller = std::source_location::current());

struct MouseRegisters {
    int16_t ax = 0, bx = 0, cx = 0, dx = 0, bp = 0, si = 0, di = 0, flags = 0;
};
// The mouse driver's functions, the number in AX of a SysMouse call.
enum SysMouseFunction : int16_t {
    kMouseReset = 0,               // AX = kMouseInstalled, BX = the number of buttons, when a driver is there
    kMouseShowPointer = 1,         // raises the show counter; the pointer shows at 0
    kMouseHidePointer = 2,         // lowers the show counter
    kMousePositionAndButtons = 3,  // BX = the buttons held (bit 0 left, 1 right), CX, DX = x, y
    kMouseButtonPresses = 5,       // BX = a button: its presses since the last query and where the last was
    kMouseButtonReleases = 6,      // the same for its releases
    kMouseHorizontalLimits = 7,    // CX, DX = the least and greatest x
    kMouseVerticalLimits = 8,      // CX, DX = the least and greatest y
};
// AX after kMouseReset when a driver is installed.
inline constexpr int16_t kMouseInstalled = -1;
// The buttons as BX names them for kMouseButtonPresses and kMouseButtonReleases.
enum SysMouseButton : int16_t { kMouseLeftButton = 0, kMouseRightButton = 1 };
MouseRegisters SysMouse(const MouseRegisters& in);

// ---- Ending the program --------------------------------------------------

// Shows "STOP" with the routine that stopped, waits with "Hit any key to
// return to system", and ends the program with a non-zero status.
[[noreturn]] void SysStop(std::source_location where = std::source_location::current());
// A failed operation: shows the DOS-style message ("File not found",
// "Subscript out of range", ...) with what failed and the routine that
// asked ("File not found: SHAPES.DAT in LoadShapes"), and ends like SysStop;
// also to stderr. Inside an operation the routine is the operation's caller.
[[noreturn]] void SysFail(std::string_view message,
                          std::source_location where = std::source_location::current());
[[noreturn]] void SysFail(std::string_view message, std::string_view subject,
                          std::source_location where = std::source_location::current());
// The program's own ordinary end (the quit keys, a confirmed exit).
[[noreturn]] void SysEnd(int status = 0);
