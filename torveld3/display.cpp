#include "torveld3/display.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "platform/sys.h"
#include "torveld3/state.h"

namespace torveld3 {

namespace {

constexpr int kCellPixels = 13;
constexpr int kWordsPerTile = 90;

// Screen mode and tile file of each GraphicsMode; anything else plays as CGA.
struct ModeChoice {
    int screen_mode;
    const char* tile_file;
};

ModeChoice ChooseMode() {
    switch (G.GraphicsMode) {
        case 2:
            return {7, "EGA.DAT"};
        case 4:
            return {13, "VGA.DAT"};
        default:
            G.GraphicsMode = 1;
            return {1, "CGA.DAT"};
    }
}

void SelectScreenMode() {
    const ModeChoice mode = ChooseMode();
    if (mode.screen_mode == 1) SysSetMode(1, 1);
    else SysSetMode(mode.screen_mode);
}

void PutTile(int code, int x, int y) {
    SysPutImage(kCellPixels * x, kCellPixels * y, G.TileStore.words(), kWordsPerTile * code, PutAction::Copy);
}

}  // namespace

void SetGraphicsMode() {
    SelectScreenMode();
    if (G.GraphicsMode == 4) SetVgaPalette();
    LoadTiles();
    SysCls();
}

void LoadTiles() {
    SysLoadImage(ChooseMode().tile_file, G.TileStore.words(), 0);
    FillRowWeight();
    FillCharTile();
}

void FillRowWeight() {
    G.RowWeight.fill(1);
    G.RowWeight(0) = 0;
    for (int code : {58, 61, 101, 118}) G.RowWeight(code) = -100;
    for (int code : {62, 114, 115, 120, 123, 137}) G.RowWeight(code) = 0;
    G.RowWeight(122) = 2;
}

void FillCharTile() {
    auto& t = G.CharTile;
    t.fill(0);
    auto run = [&](int first_char, int last_char, int first_tile) {
        for (int c = first_char; c <= last_char; ++c)
            t(c) = static_cast<int16_t>(first_tile + c - first_char);
    };
    auto each = [&](std::initializer_list<int> chars, std::initializer_list<int> tiles) {
        auto tile = tiles.begin();
        for (int c : chars) t(c) = static_cast<int16_t>(*tile++);
    };
    t(32) = 63;
    run('A', 'Z', 64);
    run('a', 'z', 64);
    run('0', '9', 20);
    each({33, 37, 44, 46, 47, 61, 63, 94, 95, 124}, {99, 98, 139, 90, 138, 91, 97, 93, 96, 92});
    run(128, 137, 10);
    each({139, 140, 141}, {114, 112, 113});
    run(142, 146, 32);
    t(147) = 39;
    run(148, 155, 50);
    t(156) = 38;
    each({157, 158, 159, 160}, {58, 59, 60, 62});
    run(161, 164, 100);
    t(165) = 137;
    run(166, 170, 107);
    each({171, 172, 173, 174, 175}, {116, 117, 120, 121, 122});
    each({176, 177, 178}, {105, 104, 123});
    each({179, 180, 181}, {134, 135, 136});
    run(182, 191, 40);
    run(192, 201, 124);
    t(219) = 94;
    each({224, 228, 233, 234}, {106, 118, 119, 115});
    t(239) = 61;
    each({244, 245, 247}, {30, 37, 31});
    t(254) = 63;
    t(255) = 0;
}

void DrawCell(int code, int x, int y) {
    if (G.ScreenShadow(x, y) == code) return;
    PutTile(code, x, y);
    G.ScreenShadow(x, y) = static_cast<int16_t>(code);
}

void EraseCell(int x, int y) {
    const int16_t b = G.Background(x, y);
    if (G.PlayField(x, y) != 0 || G.ScreenShadow(x, y) == b) return;
    PutTile(b, x, y);
    G.ScreenShadow(x, y) = b;
}

void RedrawCell(int x, int y) {
    if (G.PlayField(x, y) > 0) {
        DrawCell(G.PlayField(x, y), x, y);
    } else {
        EraseCell(x, y);
    }
}

void InvalidateScreen() {
    for (int x = 0; x <= 23; ++x)
        for (int y = 0; y <= 14; ++y) G.ScreenShadow(x, y) = -1;
}

void DrawText(std::string_view text, int x, int y) {
    for (std::size_t k = 1; k <= text.size(); ++k) {
        const int ch = static_cast<unsigned char>(text[k - 1]);
        const int t = G.CharTile(ch);
        DrawCell(t > 0 || ch == 255 ? t : 63, x + static_cast<int>(k), y);
    }
}

int32_t VgaColour(int n) {
    constexpr std::array<int, 4> kLevels{63, 42, 21, 0};
    const int g = n / 4 - 4;  // base colour, red slowest, blue fastest
    const int s = n % 4;      // shade: s fifths of the base value taken off
    auto shade = [s](int base) {
        float v = static_cast<float>(base);
        for (int i = 0; i < s; ++i) v -= static_cast<float>(base) / 5.0f;
        return static_cast<int32_t>(v);
    };
    const int32_t red = shade(kLevels[static_cast<std::size_t>(g / 16)]);
    const int32_t green = shade(kLevels[static_cast<std::size_t>((g / 4) % 4)]);
    const int32_t blue = shade(kLevels[static_cast<std::size_t>(g % 4)]);
    return blue * 65536 + green * 256 + red;
}

void SetVgaPalette() {
    for (int n = 16; n <= 255; ++n) SysPalette(n, VgaColour(n));
}

void BossScreen() {
    // One word a pixel is more than any mode's packing needs.
    constexpr std::size_t kQuarterWords = 2 + 160 * 100;
    constexpr std::array<std::array<int, 2>, 4> kCorners{{{0, 0}, {160, 0}, {0, 100}, {160, 100}}};
    std::array<std::vector<int16_t>, 4> quarters;
    for (std::size_t i = 0; i < quarters.size(); ++i) {
        quarters[i].assign(kQuarterWords, 0);
        const auto [left, top] = kCorners[i];
        SysGetImage(left, top, left + 159, top + 99, quarters[i], 0);
    }

    SysSetMode(0);
    SysCls();
    for (int i = 0; i < 10; ++i) {
        SysPrint("Not ready reading drive A", true);
        SysPrint("Abort, Retry, Fail?r", true);
        SysPrint("", true);
    }
    while (SysInkey().empty()) {}

    SelectScreenMode();
    if (G.GraphicsMode == 4) {
        SysPrint("Setting VGA colours again.....", false);
        SetVgaPalette();
    }
    for (std::size_t i = 0; i < quarters.size(); ++i) {
        const auto [left, top] = kCorners[i];
        SysPutImage(left, top, quarters[i], 0, PutAction::Copy);
    }
}

}  // namespace torveld3
