/*
 * Puts the game on the screen as a grid of square tiles and sets up the mode, palette and tile
 * tables this needs. SetGraphicsMode has to run first: it picks the mode, then loads and checks
 * the tiles made for it. After that DrawCell and EraseCell paint through G.ScreenShadow, which
 * records the tile each cell shows, so a cell that already looks right is not painted again. Code
 * that changes the screen without updating the shadow must call InvalidateScreen before cells are
 * drawn again. BossScreen needs no such call, because it puts back the pixels it saved.
 */
#include "torveld3/display.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/screen_modes.h"
#include "platform/sys.h"
#include "torveld3/data_files.h"
#include "torveld3/state.h"
#include "torveld3/tile_codes.h"

namespace torveld3 {

namespace {

// Screen mode and tile file of each GraphicsMode; anything else plays as CGA.
struct ModeChoice {
    int screen_mode;
    const char* tile_file;
    int header_width;  // word 0 of a tile's picture in that mode
};

ModeChoice Choice(SysScreenMode screenMode, const char* tileFile) {
    return {screenMode, tileFile, platform::ModeFacts(screenMode).packing->header_scale * kCellPixels};
}

// An unknown mode is also written back as kCga, so later tests of G.GraphicsMode agree with the
// tile file chosen here.
ModeChoice ChooseMode() {
    switch (G.GraphicsMode) {
        case kEga:
            return Choice(kEgaScreen, kEgaTileFile);
        case kVga:
            return Choice(kVgaScreen, kVgaTileFile);
        default:
            G.GraphicsMode = kCga;
            return Choice(kCgaScreen, kCgaTileFile);
    }
}

void SelectScreenMode() {
    const ModeChoice mode = ChooseMode();
    if (mode.screen_mode == kCgaScreen) SysSetMode(kCgaScreen, 1);
    else SysSetMode(mode.screen_mode);
}

// x runs across the screen and y down it: cell (2, 3) starts at pixel (26, 39), and tile 5 at word
// 450 of the store. Updating ScreenShadow is left to the caller.
void PutTile(int code, int x, int y) {
    SysPutImage(kCellPixels * x, kCellPixels * y, G.TileStore.Words(), kWordsPerTile * code,
                PutAction::kCopy);
}

// Every tile must be a 13 x 13 picture in the mode's own packing: a file
// too short, or made for another mode, is refused, naming itself, before a
// tile of it is drawn.
void CheckTiles(const ModeChoice& mode) {
    for (int code = 0; code < kTileCount; ++code) {
        // Word 0 of a tile is its width and word 1 its height, so tile 3 is judged by words 270
        // and 271.
        const int at = kWordsPerTile * code;
        if (G.TileStore(at) != mode.header_width || G.TileStore(at + 1) != kCellPixels)
            SysFail(std::string(mode.tile_file) + ": tile " + std::to_string(code) +
                    " is not a 13 x 13 picture for this mode");
    }
}

}  // namespace

void SetGraphicsMode() {
    // The mode goes first, because choosing it settles G.GraphicsMode for the palette test below.
    SelectScreenMode();
    if (G.GraphicsMode == kVga) SetVgaPalette();
    LoadTiles();
    SysCls();
}

void LoadTiles() {
    const ModeChoice mode = ChooseMode();
    // Zeros fail the header test in CheckTiles, so a short file cannot pass on tiles left from an
    // earlier load.
    G.TileStore.Fill(0);
    SysLoadImage(mode.tile_file, G.TileStore.Words(), 0);
    CheckTiles(mode);
    FillRowWeight();
    FillCharTile();
}

void FillRowWeight() {
    // The fill must come first, since the lines after it override single codes. The -100 outweighs
    // anything ordinary blocks could add up to across this screen: 15 cells of weight 2 give only
    // 30.
    G.RowWeight.Fill(1);
    G.RowWeight(kEmptyCell) = 0;
    for (int code : {kWanderer, kHomingBlock, kSnake, kShooter}) G.RowWeight(code) = -100;
    for (int code : {kWall, kColourRunBlockPairs, kBuilder, kBlockGun, kThief, kGrimFace})
        G.RowWeight(code) = 0;
    G.RowWeight(kDoubleBlock) = 2;
}

void FillCharTile() {
    auto& t = G.CharTile;
    // A character left at 0 has no tile, and DrawText shows it as a blank.
    t.Fill(0);
    auto run = [&](int firstChar, int lastChar, int firstTile) {
        for (int c = firstChar; c <= lastChar; ++c) t(c) = static_cast<int16_t>(firstTile + c - firstChar);
    };
    // Pairs the two lists by position. Only chars is counted, so tiles must be at least as long.
    auto each = [&](std::initializer_list<int> chars, std::initializer_list<int> tiles) {
        auto tile = tiles.begin();
        for (int c : chars) t(c) = static_cast<int16_t>(*tile++);
    };
    // The characters 128..255 are code page 437's.
    t(' ') = kBlank;
    run('A', 'Z', kLetterA);
    run('a', 'z', kLetterA);
    run('0', '9', kDigit0);
    each({'!', '%', ',', '.', '/', '=', '?', '^', '_', '|'},
         {kExclamationMark, kPercentSign, kComma, kFullStop, kSlash, kEqualsSign, kQuestionMark, kCaret,
          kUnderscore, kVerticalBar});
    // A run relies on consecutive tile codes: character 137 becomes kPointsItemWorth1 + 9.
    run(128, 137, kPointsItemWorth1);
    each({139, 140, 141}, {kColourRunBlockPairs, kColourRunBlockThrees, kColourRunBlockFours});
    run(142, 146, kBomb);  // bomb, erase flash, two-way arrow, twins, star burst
    t(147) = kTreasure;
    run(148, 155, kHammer);  // hammer .. footprints
    t(156) = kCoinStack;
    each({157, 158, 159, 160}, {kWanderer, kPaintBrush, kMysteryBox, kWall});
    run(161, 164, kCoiledSnake);  // coiled snake .. diagonal cross
    t(165) = kGrimFace;
    run(166, 170, kLaserGun);  // laser gun .. eater's egg
    each({171, 172, 173, 174, 175},
         {kBuildersBlockRedBricks, kBuildersBlockBrownBricks, kBlockGun, kGunBlock, kDoubleBlock});
    each({176, 177, 178}, {kBlockVanishingLastStage, kBlockVanishingFirstStage, kThief});
    each({179, 180, 181}, {kRainbowBlock, kRainbowStar, kLockedBlock});
    run(182, 191, kPointsPictureX1);
    run(192, 201, kLargeDigit0);
    t(219) = kPanelFrame;
    each({224, 228, 233, 234}, {kEater, kShooter, kShootersBlock, kBuilder});
    t(239) = kHomingBlock;
    each({244, 245, 247}, {kFillItem, kLightning, kFillerBlock});
    t(254) = kBlank;
    t(255) = kEmptyCell;  // shown as the empty cell, not as a blank
}

void DrawCell(int code, int x, int y) {
    if (G.ScreenShadow(x, y) == code) return;
    PutTile(code, x, y);
    G.ScreenShadow(x, y) = static_cast<int16_t>(code);
}

void EraseCell(int x, int y) {
    const int16_t b = G.Background(x, y);
    // An occupied cell is skipped, so callers must empty PlayField before they call this.
    if (G.PlayField(x, y) != kEmptyCell || G.ScreenShadow(x, y) == b) return;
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
        for (int y = 0; y <= 14; ++y) G.ScreenShadow(x, y) = kUnknownPicture;
}

void DrawText(std::string_view text, int x, int y) {
    // Counting from 1 puts the first character in cell x + 1. Nothing is clipped, so the caller
    // must keep the text on the grid.
    for (std::size_t k = 1; k <= text.size(); ++k) {
        // As a signed char, 128..255 would turn into negative indexes.
        const int ch = static_cast<unsigned char>(text[k - 1]);
        const int t = G.CharTile(ch);
        DrawCell(t > 0 || ch == 255 ? t : kBlank, x + static_cast<int>(k), y);
    }
}

// For n = 37, g is 5 and s is 1: the bases are red 63, green 42 and blue 42, and one fifth off
// each, cut to whole numbers, gives 50, 33 and 33. An n below 16 would make g negative and index
// outside kLevels.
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
        // Both corners belong to the picture, hence 159 and 99. The saving has to precede the mode
        // change, which loses the screen.
        SysGetImage(left, top, left + 159, top + 99, quarters[i], 0);
    }

    SysSetMode(kTextScreen);
    SysCls();
    for (int i = 0; i < 10; ++i) {
        SysPrint("Not ready reading drive A", true);
        SysPrint("Abort, Retry, Fail?r", true);
        SysPrint("", true);
    }
    while (SysInkey().empty()) {}

    SelectScreenMode();
    // The palette is set again before the picture returns. The message needs no erasing, as the
    // four quarters cover the whole 320 x 200 screen.
    if (G.GraphicsMode == kVga) {
        SysPrint("Setting VGA colours again.....", false);
        SetVgaPalette();
    }
    for (std::size_t i = 0; i < quarters.size(); ++i) {
        const auto [left, top] = kCorners[i];
        SysPutImage(left, top, quarters[i], 0, PutAction::kCopy);
    }
}

}  // namespace torveld3
