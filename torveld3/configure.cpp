#include "torveld3/configure.h"

#include <string>

#include "cua/cua.h"
#include "general/general.h"
#include "platform/sys.h"
#include "platform/table.h"
#include "torveld3/data_files.h"
#include "torveld3/state.h"

namespace torveld3 {

namespace {

constexpr int kChannel = 1;
// Each name of a reset table: small squares (code page 437), which the table
// shows as blanks.
constexpr char kResetNameSquare = '\xFE';

// The items of the dialog's graphics group.
constexpr int kCgaItem = 1;
constexpr int kEgaItem = 2;
constexpr int kVgaItem = 3;
// The items of the sound group: SoundOn + 1.
constexpr int kNoSoundItem = 1;
constexpr int kSpeakerItem = 2;

[[noreturn]] void ShowCommandLineHelp() {
    SysPrint("", true);
    SysPrint("Torveld3 Command line options:", true);
    SysPrint("", true);
    SysPrint("/? or /H or HELP for this screen.", true);
    SysPrint("Anything else to redo all settings.", true);
    SysPrint("", true);
    SysEnd(0);
}

// 1 for "Y", 0 for "N"; Esc ends the program, other keys are ignored.
int AskWriteProtected() {
    SysPrint("", true);
    SysPrint("Are you playing on a write protected diskette? <Y/N>", true);
    for (;;) {
        const std::string key = general::UpperCase(SysInkey());
        if (key == "Y") return 1;
        if (key == "N") return 0;
        if (key == "\x1b") SysEnd(0);  // Esc
    }
}

// The names are tested in this order, so a line naming two cards takes the first.
void ApplyConfigLine(const std::string& line) {
    if (general::Contains(line, "CGA")) G.GraphicsMode = kCga;
    else if (general::Contains(line, "EGA")) G.GraphicsMode = kEga;
    else if (general::Contains(line, "VGA")) G.GraphicsMode = kVga;
    if (general::Contains(line, "NONE")) G.SoundOn = 0;
    else if (general::Contains(line, "SPEAKER")) G.SoundOn = 1;
    else if (general::Contains(line, "ADLIB")) G.SoundOn = 1;
}

}  // namespace

void ReadConfigFile() {
    SysOpen(kConfigFile, OpenMode::kInput, kChannel);
    // An empty file reads as an empty line.
    const std::string line = SysEof(kChannel) ? std::string() : SysReadLine(kChannel);
    SysClose(kChannel);
    ApplyConfigLine(line);
}

namespace {

// The items of the two radio groups, item i at index i.
platform::Table1<std::string, 1, 3> GraphicsItems() {
    platform::Table1<std::string, 1, 3> items;
    items(kCgaItem) = "CGA";
    items(kEgaItem) = "EGA";
    items(kVgaItem) = "VGA";
    return items;
}

platform::Table1<std::string, 1, 2> SoundItems() {
    platform::Table1<std::string, 1, 2> items;
    items(kNoSoundItem) = "NONE";
    items(kSpeakerItem) = "SPEAKER";
    return items;
}

// The platform writes a new file beside the old one and renames it over it
// on close, so an interrupted write never loses the old file.
void WriteConfigFile(const std::string& graphics, const std::string& sound) {
    SysOpen(kConfigFile, OpenMode::kOutput, kChannel);
    SysWriteLine(kChannel, graphics + " " + sound, true);
    SysClose(kChannel);
}

void WriteEmptyHighScores() {
    SysOpen(kHighScoreFile, OpenMode::kOutput, kChannel);
    for (int entry = 1; entry <= 4; ++entry) {
        SysWriteLine(kChannel, std::string(18, kResetNameSquare), true);
        SysWriteLine(kChannel, " 0 ", true);
    }
    SysClose(kChannel);
}

struct DialogValues {
    int graphics = kCgaItem;
    int sound = kNoSoundItem;
    int reset = 0;
};

// The radio groups' lower right corners, which the toolkit works out on
// their first drawing.
struct GroupCorners {
    int graphics_x2 = 32, graphics_y2 = 14, sound_x2 = 66, sound_y2 = 14;
};

void OpenDialogScreen() {
    cua::CUAInit(kHelpFile, general::ExtendedKey(kScanF1));
    SysCls();
    cua::Set("PointDeviceType MOUSE");
    cua::Set("ScreenMode TEXT");
}

// The dialog's fields; 4..8 hold no widget.
enum ConfigureFields : int {
    kFrameField = 0,
    kGraphicsField = 1,
    kSoundField = 2,
    kResetField = 3,
    kOkField = 9,
    kCancelField = 10,  // the last field
};

// Draws or runs the widget of one field.
void RunField(int field, std::string& key, int& mode, DialogValues& values, GroupCorners& corners) {
    static const auto graphicsItems = GraphicsItems();
    static const auto soundItems = SoundItems();
    const cua::ToolkitState& ts = cua::TS;
    switch (field) {
        case kFrameField:
            cua::DialogFrame(/*x1=*/1, /*y1=*/2, /*x2=*/80, /*y2=*/25, /*title=*/" Torveld3  Configuration ",
                             /*helpLine=*/" TAB=MOVE FORWARD  SH-TAB=MOVE BACK  ENTER=OK  ESC=CANCEL",
                             /*textFg=*/cua::kWhite, /*frameFg=*/cua::kLightGrey, /*bg=*/cua::kBlue);
            cua::SetClock(/*column=*/70, /*row=*/24, /*spare1=*/1, /*fg=*/cua::kLightBlue, /*spare2=*/9,
                          /*bg=*/cua::kBlue);
            break;
        case kGraphicsField:
            cua::RadioButton(key, /*x1=*/14, /*y1=*/8, /*x2=*/corners.graphics_x2, /*y2=*/corners.graphics_y2,
                             /*items=*/graphicsItems.Words(), /*selected=*/values.graphics, /*count=*/3,
                             /*title=*/"Graphics Mode", /*helpCode=*/"GRAPHICS MODE",
                             /*normalFg=*/cua::kBrown, /*highFg=*/cua::kYellow, /*bg=*/cua::kBlack, mode);
            break;
        case kSoundField:
            cua::RadioButton(key, /*x1=*/36, /*y1=*/8, /*x2=*/corners.sound_x2, /*y2=*/corners.sound_y2,
                             /*items=*/soundItems.Words(), /*selected=*/values.sound, /*count=*/2,
                             /*title=*/"Sound", /*helpCode=*/"SOUND", /*normalFg=*/cua::kBrown,
                             /*highFg=*/cua::kYellow, /*bg=*/cua::kBlack, mode);
            break;
        case kResetField:
            cua::CheckBox(key, /*x=*/26, /*y=*/17, /*value=*/values.reset, /*style=*/cua::kNoYesMark,
                          /*label=*/"Reset High Scores ", /*helpCode=*/"", /*markFg=*/cua::kLightGrey,
                          /*labelFg=*/cua::kWhite, /*bg=*/cua::kBlue, mode);
            break;
        case kOkField:
            cua::PushButton(key, /*x=*/32, /*y=*/20, /*label=*/"OK", /*helpCode=*/"OK BUTTON",
                            /*normalFg=*/cua::kLightGrey, /*highFg=*/cua::kWhite, /*bg=*/cua::kBlue, mode);
            if (key == " ") key = ts.KeyEnter;
            break;
        case kCancelField:
            cua::PushButton(key, /*x=*/44, /*y=*/20, /*label=*/"CANCEL", /*helpCode=*/"CANCEL BUTTON",
                            /*normalFg=*/cua::kLightGrey, /*highFg=*/cua::kWhite, /*bg=*/cua::kBlue, mode);
            if (key == " ") key = ts.KeyEsc;
            break;
        default:
            break;
    }
}

// true for OK, false for Cancel.
bool RunDialog(DialogValues& values) {
    OpenDialogScreen();
    const cua::ToolkitState& ts = cua::TS;
    std::string key;
    int field = 0;
    int mode = cua::kDrawMode;
    GroupCorners corners;
    cua::Redraw(cua::kRedrawFrameAndFields);
    for (;;) {
        cua::SelectColours(cua::kWhite, cua::kBlue);
        RunField(field, key, mode, values, corners);
        // Help may have shown a message box, whose OK button took the letter O
        // over, and may have been closed by a click: redraw every field, which
        // lets the buttons claim their letters again and spends that click.
        if (mode == cua::kFocusMode && cua::IsHelpKey(key)) cua::Redraw(cua::kRedrawFields);
        cua::ArrowsAsTabs(key);
        cua::NextField(key, field, kCancelField, mode);
        if (key == ts.KeyEnter) return true;
        if (key == ts.KeyEsc) return false;
    }
}

}  // namespace

void Configure() {
    // The dialog's record can be inspected and poked like the game's state.
    cua::RegisterToolkitState();
    G.WriteProtected = 0;
    const std::string tail = general::UpperCase(SysCommandLine());
    if (general::Contains(tail, "/?") || general::Contains(tail, "/H") || general::Contains(tail, "HELP")) {
        ShowCommandLineHelp();
    }
    G.WriteProtected = static_cast<int16_t>(AskWriteProtected());

    const bool exists = cua::FileExists(kConfigFile) == 1;
    if (exists) ReadConfigFile();
    if (tail.empty() && exists) return;

    DialogValues values;
    if (exists) {
        values.graphics = G.GraphicsMode == kEga ? kEgaItem : G.GraphicsMode == kVga ? kVgaItem : kCgaItem;
        values.sound = G.SoundOn + 1;
    }
    if (!RunDialog(values)) return;

    const auto graphicsItems = GraphicsItems();
    const auto soundItems = SoundItems();
    if (G.WriteProtected == 0) {
        WriteConfigFile(graphicsItems(values.graphics), soundItems(values.sound));
        if (values.reset == 1) WriteEmptyHighScores();
    }
    G.GraphicsMode = values.graphics == kCgaItem ? kCga : values.graphics == kEgaItem ? kEga : kVga;
    G.SoundOn = static_cast<int16_t>(values.sound - 1);
}

}  // namespace torveld3
