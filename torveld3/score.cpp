#include "torveld3/score.h"

#include <cmath>
#include <string>

#include "platform/sys.h"
#include "torveld3/bonus.h"
#include "torveld3/display.h"
#include "torveld3/effects.h"
#include "torveld3/event_reset.h"
#include "torveld3/game_loop.h"
#include "torveld3/jobs.h"
#include "torveld3/panel_outline.h"
#include "torveld3/sound.h"
#include "torveld3/state.h"
#include "torveld3/title.h"
#include "torveld3/word_completion.h"
#include "torveld3/word_frame.h"

namespace torveld3 {

namespace {

constexpr int kStatusRow = 14;
constexpr int kStatusDrop = 4;  // the status line sits 4 pixels below the grid

// Text on the status line: tiles straight to the screen, not through the
// shadow grid; characters without a tile are skipped.
void DrawStatusText(const std::string& text, int p) {
    for (std::size_t i = 1; i <= text.size(); ++i) {
        const int t = G.CharTile(static_cast<unsigned char>(text[i - 1]));
        if (t == 0) continue;
        SysPutImage(13 * (p + static_cast<int>(i)), 13 * kStatusRow + kStatusDrop, G.TileStore.words(),
                    90 * t, PutAction::Copy);
    }
}

void StartFirstWord() {
    for (int i = 1; i <= G.WordLength; ++i) G.WordTaken(i) = 0;
    G.WordIndex = static_cast<int16_t>(RandomInt(50));
    G.WordsDone = 0;
    G.WordUsed.fill(0);
    BuildBlockKinds();
}

}  // namespace

void AddScore(int n) {
    G.Score += static_cast<int16_t>(n);
    DrawStatus();
}

void DrawStatus() {
    if (G.Score == 0) DrawStatusText("L   SCORE        ", 4);
    DrawStatusText(" " + std::to_string(G.Score) + " ", 13);
    DrawStatusText(std::to_string(G.Level) + " ", 5);
}

void SetFallInterval() {
    G.FallInterval = 0.3f - static_cast<float>(G.Level) * 0.29f / 100.0f;
    PlaySound(26, 0);
}

void LevelUp() {
    if (G.Level >= 99) return;
    PlaySound(8, 0);
    ++G.Level;
    DrawStatus();
    G.RowsThisLevel = 0;
    SetFallInterval();
    G.FallDeadline = SysTimer() + G.FallInterval;
}

void DrawPreview() {
    if (G.PreviewOn != 1) {
        SysPutImage(0, 143, G.PreviewSave.words(), 0, PutAction::Copy);
        return;
    }
    const ComingPiece& next = G.NextPiece;
    for (int dx = 0; dx <= 3; ++dx)
        for (int dy = 0; dy <= 3; ++dy) {
            G.ScreenShadow(dx, 11 + dy) = -1;
            DrawCell(G.Shapes(next.shape, 0, dx, dy) > 0 ? next.code : 0, dx, 11 + dy);
        }
    DrawOutline(0, 143, 51, 194, 3);
}

void DrawSpecialIndicator() {
    if (G.ActiveSpecial != 0) {
        DrawCell(G.ActiveSpecial, 5, 13);
        DrawCell(20 + G.SpecialCountdown, 6, 13);
    } else {
        DrawCell(0, 5, 13);
        DrawCell(0, 6, 13);
    }
    DrawOutline(64, 168, 91, 182, 3);
}

void DrawReserve() {
    for (int i = 1; i <= 3; ++i) DrawCell(G.ReserveCount >= i ? 37 : 0, 7 + i, 13);
    DrawOutline(103, 168, 143, 182, 3);
}

void DrawWordStrip() {
    G.WordComplete = 1;
    for (int i = 1; i <= G.WordLength; ++i) {
        if (G.WordTaken(i) == 1) {
            DrawCell(G.WordCodes(i), 11 + i, 13);
        } else {
            G.WordComplete = 0;
            DrawCell(0, 11 + i, 13);
        }
    }
    if (G.WordComplete == 1) RunWordCompletion();
    DrawWordFrame();
}

void BuildBlockKinds() {
    const std::string& word = G.TargetWords(G.WordIndex);
    G.WordLength = static_cast<int16_t>(word.size());

    auto& kind = G.BlockKind;
    auto range = [&](int first, int last, int value) {
        for (int c = first; c <= last; ++c) kind(c) = static_cast<int16_t>(value);
    };
    range(0, 9, 1);
    range(10, 19, 2);
    range(20, 29, 3);
    range(30, 39, 6);
    range(40, 49, 4);
    range(50, 63, 6);
    range(64, 139, 5);
    static constexpr int kSingles[][2] = {
        {31, 7},  {33, 7},  {58, 7},  {62, 0},  {63, 0},  {60, 6},  {53, 7},  {97, 8},  {94, 0},  {93, 0},
        {100, 6}, {101, 7}, {102, 6}, {103, 6}, {104, 0}, {105, 0}, {106, 0}, {107, 6}, {108, 0}, {109, 6},
        {110, 0}, {111, 0}, {112, 1}, {113, 1}, {50, 6},  {115, 0}, {116, 1}, {117, 1}, {118, 6}, {123, 6},
        {119, 1}, {120, 6}, {121, 1}, {135, 6}, {134, 1}, {136, 6}, {137, 6}};
    for (const auto& [code, value] : kSingles) kind(code) = static_cast<int16_t>(value);

    for (int i = 1; i <= G.WordLength; ++i) {
        const int a = static_cast<unsigned char>(word[static_cast<std::size_t>(i - 1)]);
        const int b = G.CharTile(a);
        if (b == 0) {
            SysPrint(std::to_string(a), true);
            SysStop();
        }
        G.WordCodes(i) = static_cast<int16_t>(b);
        kind(b) = 8;
    }
    kind(53) = 6;
}

// The walls round the well and the cells beyond them hold code 62, so every
// test for an occupied cell stops there.
void DrawField() {
    for (int x = 0; x <= 23; ++x) {
        G.PlayField(x, 0) = 62;
        G.PlayField(x, 11) = 62;
    }
    for (int y = 0; y <= 11; ++y) G.PlayField(23, y) = 62;
    G.ScreenShadow.fill(-1);
    for (int x = 0; x <= 25; ++x) {
        G.PlayField(x, 12) = 62;
        G.PlayField(x, 13) = 62;
    }
    for (int y = 0; y <= 13; ++y) {
        G.PlayField(24, y) = 62;
        G.PlayField(25, y) = 62;
    }
    for (int x = 0; x <= 23; ++x)
        for (int y = 0; y <= 11; ++y) RedrawCell(x, y);
}

void ClearField() {
    for (int x = 0; x <= 22; ++x)
        for (int y = 1; y <= 10; ++y) {
            G.PlayField(x, y) = 0;
            G.Background(x, y) = 0;
            G.JobGrid(x, y) = 0;
            EraseCell(x, y);
        }
    ClearJobs();
    G.BonusCode = 0;
}

void BuildStartingPile() {
    const int n = static_cast<int>(std::nearbyint(G.Level / 10.0));
    for (int i = 0; i < n * 10; ++i) {
        const int x = 23 - RandomInt(n);
        const int y = RandomInt(10);
        if (G.PlayField(x, y) != 0) continue;
        int code = RandomInt(9);
        if (G.Level > 50 && RandomInt(110 - G.Level) == 1) code = RandomInt(2) == 1 ? 114 : 134;
        G.PlayField(x, y) = static_cast<int16_t>(code);
        RedrawCell(x, y);
    }
}

void NewGame() {
    TitleScreen();
    SysCls();
    DrawField();
    SysGetImage(0, 143, 51, 194, G.PreviewSave.words(), 0);
    G.NextPiece = {1, 2};
    ClearField();
    G.Score = 0;
    G.ReserveCount = 0;
    G.RowsThisLevel = 0;
    G.Level = static_cast<int16_t>(G.StartLevel - 1);
    ResetEventState();
    StartFirstWord();
    G.ActiveSpecial = 0;

    const int16_t sound = G.SoundOn;
    G.SoundOn = 0;
    LevelUp();
    DrawReserve();
    DrawSpecialIndicator();
    DrawWordStrip();
    G.SoundOn = sound;

    BuildStartingPile();
    DrawBonus();
}

}  // namespace torveld3
