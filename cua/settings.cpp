/*
 * Prepares the shared state TS and changes it through text settings. Set upper-cases the line,
 * splits off keyword and value and hands them to the matching branch, which checks the value
 * before storing it. CUAInit fills TS with starting values and itself goes through Set for the box
 * style, and the switch to EGA uses Set again to bring the mouse back. Settings that CUAInit
 * overwrites, such as the fill character, have to be made after it.
 */
#include "cua/settings.h"

#include <array>

#include "cua/argument_error.h"
#include "cua/mouse/mouse.h"
#include "cua/number_text.h"
#include "cua/toolkit_state.h"
#include "general/general.h"
#include "platform/sys.h"

namespace cua {

namespace {

// The fifteen frame characters, in the order TopLeft, TopTee, TopRight,
// TopLine, LeftSide, LeftTee, MidLine, Cross, MidSide, RightSide, RightTee,
// BottomLeft, BottomTee, BottomRight, BottomLine.
using BoxChars = std::array<unsigned char, 15>;
// Each row must keep the order of the slots in UseBoxStyle, since characters are matched by index
// alone; style n is row n - 1.
constexpr std::array<BoxChars, 3> kBoxStyles = {{
    {218, 194, 191, 196, 179, 195, 196, 197, 179, 179, 180, 192, 193, 217, 196},  // single line
    {201, 203, 187, 205, 186, 204, 205, 206, 186, 186, 185, 200, 202, 188, 205},  // double line
    {219, 219, 219, 223, 219, 219, 223, 219, 219, 219, 219, 219, 219, 219, 220},  // blocks
}};

void UseBoxStyle(const BoxChars& b) {
    char* slots[] = {&TS.TopLeft,  &TS.TopTee,     &TS.TopRight,  &TS.TopLine,     &TS.LeftSide,
                     &TS.LeftTee,  &TS.MidLine,    &TS.Cross,     &TS.MidSide,     &TS.RightSide,
                     &TS.RightTee, &TS.BottomLeft, &TS.BottomTee, &TS.BottomRight, &TS.BottomLine};
    for (std::size_t i = 0; i < b.size(); ++i) *slots[i] = static_cast<char>(b[i]);
}

void FillKeyTable() {
    using general::ExtendedKey;
    TS.KeyEsc = "\x1b";
    TS.KeyTab = "\t";
    TS.KeyShiftTab = ExtendedKey(kScanShiftTab);
    TS.KeyEnter = "\r";
    TS.KeyBackspace = "\b";
    TS.KeyCtrlS = "\x13";
    TS.KeyCtrlY = "\x19";
    TS.KeyHome = ExtendedKey(kScanHome);
    TS.KeyEnd = ExtendedKey(kScanEnd);
    TS.KeyPgUp = ExtendedKey(kScanPgUp);
    TS.KeyPgDn = ExtendedKey(kScanPgDn);
    TS.KeyInsert = ExtendedKey(kScanInsert);
    TS.KeyDel = ExtendedKey(kScanDel);
    TS.KeyLeft = ExtendedKey(kScanLeft);
    TS.KeyRight = ExtendedKey(kScanRight);
    TS.KeyUp = ExtendedKey(kScanUp);
    TS.KeyDown = ExtendedKey(kScanDown);
    TS.KeyCtrlLeft = ExtendedKey(kScanCtrlLeft);
    TS.KeyCtrlRight = ExtendedKey(kScanCtrlRight);
    // The loop counts up from kScanF1, so it relies on the scan codes of F1 to F10 being
    // consecutive and on this array following the same order.
    std::string* f[] = {&TS.KeyF1, &TS.KeyF2, &TS.KeyF3, &TS.KeyF4, &TS.KeyF5,
                        &TS.KeyF6, &TS.KeyF7, &TS.KeyF8, &TS.KeyF9, &TS.KeyF10};
    for (int i = 0; i <= kScanF10 - kScanF1; ++i) *f[i] = ExtendedKey(kScanF1 + i);
}

// Must not return: the SCREENXMAX branch stores the size right after its check, and only this call
// keeps a bad one out.
[[noreturn]] void Invalid(const std::string& setting) {
    ArgumentError("Set", setting + " Parameter invalid");
}

void SetPointDevice(const std::string& setting, const std::string& value) {
    if (value == "NONE") {
        TS.MousePresent = 0;
    } else if (value == "MOUSE") {
        TS.MousePresent = 1;
        // An absent mouse is no error; the flag just drops back to 0, and callers can test
        // MousePresent afterwards.
        if (MouseReset() != kMouseInstalled) TS.MousePresent = 0;
        else MouseHide();
    } else {
        Invalid(setting);
    }
}

void SetScreenMode(const std::string& setting, const std::string& value) {
    if (value == "EGA") {
        SysSetMode(kEgaWideScreen);
        // Fills pixel rows 7 to 14 of the first character cell. Rows 0 to 7 then give an image
        // with only its bottom row lit, the underline cursor, and rows 7 to 14 a solid one, the
        // block cursor. The screen is cleared once both are taken.
        SysLine(0, 7, 7, 14, 15, LineKind::kFilledBox);
        SysGetImage(0, 0, 7, 7, TS.UnderlineCursorImage.Words(), 0);
        SysGetImage(0, 7, 7, 14, TS.BlockCursorImage.Words(), 0);
        SysCls();
        TS.ScreenMode = kEgaGraphicsMode;
        // The mode has changed under the mouse driver, so a mouse in use is reset and its pointer
        // hidden again.
        if (TS.MousePresent == 1) Set("PointDeviceType MOUSE");
    } else if (value == "TEXT") {
        SysSetMode(kTextScreen);
        TS.ScreenMode = kTextMode;
    } else {
        Invalid(setting);
    }
}

}  // namespace

void Set(const std::string& setting) {
    // Lets callers pass a literal; the copy is not const, so this picks the other overload instead
    // of calling itself.
    std::string copy = setting;
    Set(copy);
}

void Set(std::string& setting) {
    setting = general::UpperCase(setting);
    const std::string keyword = general::TextBeforeFirst(setting, " ");
    // The value is the text after the last blank, so "BOXSTYLE 1 2" selects style 2. A keyword
    // that matches no branch changes nothing.
    const std::string value = general::TextAfterLast(setting, " ");

    if (keyword == "POINTDEVICETYPE") {
        SetPointDevice(setting, value);
    } else if (keyword == "SCREENMODE") {
        SetScreenMode(setting, value);
    } else if (keyword == "SCREENXMAX" || keyword == "SCREENYMAX") {
        const bool columns = keyword == "SCREENXMAX";
        // Text that is no number reads as 0 and fails the minimum below. RoundNumber stays within
        // 16 bits, so the size fits I16.
        const int size = RoundNumber(TextNumber(value));
        if (size < (columns ? 80 : 25)) Invalid(setting);
        (columns ? TS.ScreenXMax : TS.ScreenYMax) = I16(size);
    } else if (keyword == "FILLCHAR") {
        int code = RoundNumber(TextNumber(value));
        if (code < ' ' || code > 255) code = ' ';  // control characters become a blank
        TS.FillChar = static_cast<char>(code);
    } else if (keyword == "BOXSTYLE") {
        if (value == "1") UseBoxStyle(kBoxStyles[0]);
        else if (value == "2") UseBoxStyle(kBoxStyles[1]);
        else if (value == "3") UseBoxStyle(kBoxStyles[2]);
        else Invalid(setting);
    }
}

void CUAInit(const std::string& helpFile, const std::string& helpKey) {
    TS.HelpFile = helpFile;
    TS.HelpKey = helpKey;
    TS.RedrawCount = 0;
    TS.ActivationCount = 0;
    TS.ReturnField = 0;
    // A blank TopLeft keeps the present frame characters; otherwise style 1 replaces whatever
    // BOXSTYLE was set earlier.
    if (TS.TopLeft != ' ') Set("BoxStyle 1");
    // Only a width above 80 preserves an earlier size; at 80 columns the row count returns to 25
    // as well.
    if (TS.ScreenXMax <= 80) {
        TS.ScreenXMax = 80;
        TS.ScreenYMax = 25;
    }
    TS.FillChar = ' ';
    TS.RedrawPending = 0;
    FillKeyTable();
    SysLocate(1, 1, /*visible=*/0);
    SysRandomize(SysTimer());
    TS.Initialised = 1;
}

}  // namespace cua
