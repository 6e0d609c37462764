// Text output, cursor, colours, modes and pages. In the graphics modes the
// text goes onto a grid of 8 x 8 cells over the pixels; page 0 keeps the
// characters written there as well, so they can be read back.
#include <algorithm>

#include "platform/pc/call_site.h"
#include "platform/pc/font.h"
#include "platform/pc/palette.h"
#include "platform/pc/runtime.h"
#include "platform/pc/undone_drawing.h"
#include "platform/screen_modes.h"
#include "platform/sys.h"

namespace platform {

namespace {

bool IsGraphics(const Machine& m) { return m.mode != kTextScreen; }

std::uint8_t TextAttribute(const Machine& m) {
    const int fg = m.foreground;
    return static_cast<std::uint8_t>((fg & 15) | ((fg & 16) ? 0x80 : 0) | ((m.background & 7) << 4));
}

TextCell& Cell(Machine& m, int page, int row, int column) {
    return m.pages[static_cast<std::size_t>(page)]
                  [static_cast<std::size_t>((row - 1) * kTextColumns + column - 1)];
}

// Returns whether a pixel changed.
bool DrawGlyph(Machine& m, int row, int column, std::uint8_t ch) {
    const int x0 = (column - 1) * 8;
    const int y0 = (row - 1) * 8;
    const auto fg = static_cast<std::uint8_t>(m.foreground & HighestColour(m.mode));
    const auto& glyph = kFont8x8[ch];
    NoteOverdraw(m, x0, y0, x0 + 8, y0 + 8);
    bool changed = false;
    for (int y = 0; y < 8; ++y) {
        std::uint8_t* line = &m.pixels[static_cast<std::size_t>((y0 + y) * m.width + x0)];
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t c = (glyph[y] & (0x80 >> x)) ? fg : 0;
            changed = changed || line[x] != c;
            line[x] = c;
        }
    }
    return changed;
}

void ScrollUp(Machine& m) {
    auto& page = m.pages[0];
    std::copy(page.begin() + kTextColumns, page.end(), page.begin());
    const TextCell blank{32, TextAttribute(m)};
    std::fill(page.end() - kTextColumns, page.end(), blank);
    if (IsGraphics(m)) {
        NoteOverdraw(m, 0, 0, m.width, m.height);
        const auto rowBytes = static_cast<std::ptrdiff_t>(m.width) * 8;
        std::copy(m.pixels.begin() + rowBytes, m.pixels.end(), m.pixels.begin());
        std::fill(m.pixels.end() - rowBytes, m.pixels.end(), std::uint8_t{0});
    }
}

void NewLine(Machine& m) {
    m.cursor_column = 1;
    if (m.cursor_row < kTextRows) ++m.cursor_row;
    else ScrollUp(m);
}

// Returns whether the picture changed (a scroll, or a cell or pixel that
// now shows something else).
bool PutChar(Machine& m, std::uint8_t ch) {
    Runtime& rt = Rt();
    bool changed = false;
    if (rt.wrap_pending) {
        rt.wrap_pending = false;
        changed = m.cursor_row == kTextRows;  // the screen scrolls
        NewLine(m);
    }
    TextCell& cell = Cell(m, 0, m.cursor_row, m.cursor_column);
    const TextCell written{ch, TextAttribute(m)};
    changed = changed || cell.ch != written.ch || cell.attr != written.attr;
    cell = written;
    if (IsGraphics(m)) changed = DrawGlyph(m, m.cursor_row, m.cursor_column, ch) || changed;
    // Writing the last column of a row leaves the cursor there; the row
    // moves on only when more text follows, so the bottom-right cell can
    // be written without scrolling the screen.
    if (m.cursor_column < m.text_columns) ++m.cursor_column;
    else rt.wrap_pending = true;
    return changed;
}

// The text cursor as the screen shows it: where it is and which lines,
// only while it is shown at all.
struct CursorLook {
    bool shown = false;
    int row = 0, column = 0, first_line = 0, last_line = 0;
    bool operator==(const CursorLook&) const = default;
};

CursorLook LookOf(const Machine& m) {
    if (m.mode != kTextScreen || !m.cursor_visible) return {};
    return {true, m.cursor_row, m.cursor_column, m.cursor_first_line, m.cursor_last_line};
}

// Moving or reshaping the cursor changes the picture only where it shows.
void NoteCursorChange(Machine& m, const CursorLook& before) {
    if (LookOf(m) != before) ++m.picture_version;
}

// Where the next text goes and how the cursor is set, shown or not.
struct CursorSetting {
    int row = 0, column = 0;
    bool visible = false, wrap_pending = false;
    int first_line = 0, last_line = 0;
    bool operator==(const CursorSetting&) const = default;
};

CursorSetting SettingOf(const Machine& m) {
    return {m.cursor_row,      m.cursor_column,     m.cursor_visible,
            Rt().wrap_pending, m.cursor_first_line, m.cursor_last_line};
}

// The cursor as a locate finds it.
struct CursorBefore {
    CursorLook look;
    CursorSetting setting;
};

CursorBefore CursorOf(const Machine& m) { return {LookOf(m), SettingOf(m)}; }

// A locate that changes nothing (a waiting loop puts the cursor back in its
// place on every pass) is only a poll, so that the loop still idles.
void NoteLocate(Machine& m, const CursorBefore& before) {
    NoteCursorChange(m, before.look);
    if (SettingOf(m) == before.setting) NotePoll();
    else NoteWork();
}

void ClearPage(Machine& m, int page, std::uint8_t attr) {
    m.pages[static_cast<std::size_t>(page)].fill(TextCell{32, attr});
}

// Clears page 0 in the current background and homes the cursor.
void ClearScreen(Machine& m) {
    ClearPage(m, 0, TextAttribute(m));
    NoteOverdraw(m, 0, 0, m.width, m.height);
    std::fill(m.pixels.begin(), m.pixels.end(), std::uint8_t{0});
    m.cursor_row = m.cursor_column = 1;
    Rt().wrap_pending = false;
}

constexpr int kTabStop = 8;

// The characters that act on the screen instead of showing a glyph: tab,
// line feed, home, form feed, carriage return and the four cursor moves
// (the bell is SysPrint's). False for every other character. A move keeps
// the cursor on the screen; a tab past the last stop of a row goes on at
// the start of the next one.
bool ActOnControl(Machine& m, std::uint8_t ch, bool& changed) {
    Runtime& rt = Rt();
    switch (ch) {
        case 9:
            // A cursor left in the last column lies past every stop.
            if (const int stop = ((m.cursor_column - 1) / kTabStop + 1) * kTabStop + 1;
                stop <= m.text_columns) {
                m.cursor_column = stop;
                break;
            }
            [[fallthrough]];
        case 10:
        case 13:
            rt.wrap_pending = false;
            changed = changed || m.cursor_row == kTextRows;  // the screen scrolls
            NewLine(m);
            return true;
        case 11:
            m.cursor_row = m.cursor_column = 1;
            break;
        case 12:
            ClearScreen(m);
            changed = true;
            return true;
        case 28:
            m.cursor_column = std::min(m.cursor_column + 1, m.text_columns);
            break;
        case 29:
            m.cursor_column = std::max(m.cursor_column - 1, 1);
            break;
        case 30:
            m.cursor_row = std::max(m.cursor_row - 1, 1);
            break;
        case 31:
            m.cursor_row = std::min(m.cursor_row + 1, kTextRows);
            break;
        default:
            return false;
    }
    rt.wrap_pending = false;
    return true;
}

}  // namespace

void ApplyMode(Machine& m, int mode) {
    const ScreenModeFacts& facts = ModeFacts(mode);
    m.mode = mode;
    m.width = facts.width;
    m.height = facts.height;
    m.text_columns = facts.text_columns;
    m.pixels.assign(mode == kTextScreen ? 0 : static_cast<std::size_t>(m.width * m.height), 0);
    m.palette = StartPalette(mode);
    m.foreground = facts.start_foreground;
    m.background = 0;
    for (int p = 0; p < 4; ++p) ClearPage(m, p, 7);
    m.cursor_row = m.cursor_column = 1;
    Rt().wrap_pending = false;
    ++m.picture_version;
}

}  // namespace platform

using platform::M;
using platform::Machine;

void SysPrint(std::string_view text, bool newline) {
    platform::NoteWork();
    Machine& m = M();
    const platform::CursorLook cursor = platform::LookOf(m);
    bool changed = false;
    for (char c : text) {
        const auto ch = static_cast<std::uint8_t>(c);
        if (ch == 7) {
            // What was printed before the bell shows while it sounds.
            if (changed) ++m.picture_version;
            changed = false;
            SysBeep();
            continue;
        }
        if (!platform::ActOnControl(m, ch, changed)) changed = platform::PutChar(m, ch) || changed;
    }
    if (newline) platform::ActOnControl(m, 13, changed);
    if (changed) ++m.picture_version;
    else platform::NoteCursorChange(m, cursor);
}

namespace {

void LocateCursor(int row, int column) {
    Machine& m = M();
    if (row < 1 || row > platform::kTextRows || column < 1 || column > m.text_columns) {
        SysFail("Illegal function call");
    }
    m.cursor_row = row;
    m.cursor_column = column;
    platform::Rt().wrap_pending = false;
}

}  // namespace

void SysLocate(int row, int column, std::source_location caller) {
    const platform::CallSite site(caller);
    const platform::CursorBefore before = platform::CursorOf(M());
    LocateCursor(row, column);
    platform::NoteLocate(M(), before);
}

void SysLocate(int row, int column, int visible, std::source_location caller) {
    const platform::CallSite site(caller);
    const platform::CursorBefore before = platform::CursorOf(M());
    if (visible != 0 && visible != 1) SysFail("Illegal function call");
    LocateCursor(row, column);
    M().cursor_visible = visible == 1;
    platform::NoteLocate(M(), before);
}

void SysLocate(int row, int column, int visible, int firstLine, int lastLine, std::source_location caller) {
    const platform::CallSite site(caller);
    const platform::CursorBefore before = platform::CursorOf(M());
    if (visible != 0 && visible != 1) SysFail("Illegal function call");
    if (firstLine < 0 || firstLine > 31 || lastLine < 0 || lastLine > 31) SysFail("Illegal function call");
    LocateCursor(row, column);
    M().cursor_visible = visible == 1;
    M().cursor_first_line = firstLine;
    M().cursor_last_line = lastLine;
    platform::NoteLocate(M(), before);
}

void SysColour(int foreground, std::source_location caller) {
    const platform::CallSite site(caller);
    platform::NoteWork();
    Machine& m = M();
    const int top = platform::ModeFacts(m.mode).highest_foreground;
    if (foreground < 0 || foreground > top) SysFail("Illegal function call");
    m.foreground = foreground;
}

void SysColour(int foreground, int background, std::source_location caller) {
    const platform::CallSite site(caller);
    if (background < 0 || background > 15) SysFail("Illegal function call");
    SysColour(foreground);
    // The graphics modes have no text background of their own.
    if (M().mode == kTextScreen) M().background = background;
}

void SysSetMode(int mode, int colourSwitch, std::source_location caller) {
    const platform::CallSite site(caller);
    platform::NoteWork();
    (void)colourSwitch;  // the colour burst changes nothing on these adapters
    if (platform::FindScreenMode(mode) == nullptr) SysFail("Illegal function call");
    platform::ApplyMode(M(), mode);
}

void SysCls() {
    platform::NoteWork();
    Machine& m = M();
    platform::ClearScreen(m);
    ++m.picture_version;
}

int SysCharAt(int row, int column, int wantAttribute, std::source_location caller) {
    const platform::CallSite site(caller);
    platform::NoteWork();
    Machine& m = M();
    if (row < 1 || row > platform::kTextRows || column < 1 || column > m.text_columns) {
        SysFail("Illegal function call");
    }
    const platform::TextCell& cell = platform::Cell(m, 0, row, column);
    return wantAttribute ? cell.attr : cell.ch;
}

void SysCopyPage(int from, int to, std::source_location caller) {
    const platform::CallSite site(caller);
    platform::NoteWork();
    if (from < 0 || from > 3 || to < 0 || to > 3) SysFail("Illegal function call");
    Machine& m = M();
    m.pages[static_cast<std::size_t>(to)] = m.pages[static_cast<std::size_t>(from)];
    if (to == 0) ++m.picture_version;
}
