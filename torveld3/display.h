// Graphics mode, tiles, cell drawing through the shadow grid, text as tiles.
#pragma once

#include <cstdint>
#include <string_view>

namespace torveld3 {

// A cell of the screen is 13 x 13 pixels; a tile's picture takes 90 words of
// TileStore in every mode.
inline constexpr int kCellPixels = 13;
inline constexpr int kWordsPerTile = 90;
// ScreenShadow of a cell whose picture is unknown: the next DrawCell draws.
inline constexpr int kUnknownPicture = -1;

void SetGraphicsMode();
void LoadTiles();
// Tile `code` in screen cell (x, y), unless the cell shows it already.
void DrawCell(int code, int x, int y);
// The Background item of an empty well cell; occupied cells keep their picture.
void EraseCell(int x, int y);
// Shows the cell's block, or its item when it is empty.
void RedrawCell(int x, int y);
void InvalidateScreen();
// Character k of the text goes to cell (x + k, y).
void DrawText(std::string_view text, int x, int y);
void SetVgaPalette();
// Colour n (16..255) as SetVgaPalette sets it: red + 256 green + 65536 blue.
int32_t VgaColour(int n);
// The "B" key's disguise; returns on any key with the picture restored.
void BossScreen();

// The pure tables LoadTiles fills.
void FillRowWeight();
void FillCharTile();

}  // namespace torveld3
