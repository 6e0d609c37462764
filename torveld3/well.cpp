#include "torveld3/well.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/sys.h"
#include "torveld3/data_files.h"
#include "torveld3/state.h"

namespace torveld3 {

namespace {

constexpr int kShapeValues = 51 * 4 * 4 * 4;
constexpr std::size_t kLongestImageWords = 0x8000;

// Value k is Shapes(s, r, dx, dy) with k = s + 51 (r + 4 (dx + 4 dy)).
void StoreShapeValue(int k, int16_t value) {
    const int s = k % 51;
    const int r = (k / 51) % 4;
    const int dx = (k / 204) % 4;
    const int dy = k / 816;
    G.Shapes(s, r, dx, dy) = value;
}

void ComputeShapeSizes() {
    G.ShapeSize.Fill(0);
    for (int s = 0; s <= 27; ++s) {
        int sum = 0;
        for (int r = 0; r <= 3; ++r)
            for (int dx = 0; dx <= 3; ++dx)
                for (int dy = 0; dy <= 3; ++dy) sum += G.Shapes(s, r, dx, dy);
        // At most 16: CheckShapes let only cells of 0 and 1 through.
        G.ShapeSize(s) = static_cast<int16_t>(std::nearbyint(sum / 4.0));
    }
}

// The play relies on every cell being 0 or 1 and on every rotation of a
// played shape having a cell (an empty one would fall for ever); a file that
// breaks this is refused, naming itself, rather than played.
void CheckShapes() {
    for (int s = 0; s <= 50; ++s)
        for (int r = 0; r <= 3; ++r) {
            int cells = 0;
            for (int dx = 0; dx <= 3; ++dx)
                for (int dy = 0; dy <= 3; ++dy) {
                    const int16_t v = G.Shapes(s, r, dx, dy);
                    if (v != 0 && v != 1)
                        SysFail("SHAPES.DAT: shape " + std::to_string(s) + " has a cell other than 0 or 1");
                    cells += v;
                }
            if (s <= 27 && cells == 0)
                SysFail("SHAPES.DAT: shape " + std::to_string(s) + " rotation " + std::to_string(r) +
                        " has no cells");
        }
}

}  // namespace

void LoadShapes() {
    // Room for the longest block a memory-image header can announce; only
    // the first 3264 values are taken, and a shorter block leaves zeros.
    std::vector<int16_t> image(kLongestImageWords, 0);
    SysLoadImage(kShapesFile, image, 0);
    for (int k = 0; k < kShapeValues; ++k) StoreShapeValue(k, image[static_cast<std::size_t>(k)]);
    CheckShapes();
    ComputeShapeSizes();
}

void FillTargetWords() {
    static const std::array<const char*, 49> kWords{
        "BRASS",      "TORVELD3",   "COLLECTION", "BUILDING",   "MAKEBLOCKS", "ENSEMBLE",   "SCIENTIFIC",
        "CONSTRUCT",  "POWERSURGE", "ELECTRONIX", "CONSCIENCE", "COOOOOOOOL", "ELIMINATED", "INSECTS",
        "PESTICIDE",  "LASERBEAM",  "BUILDBLOCK", "AUSTRALIA",  "WINORLOSE?", "MUSICNOTES", "1234567890",
        "1020304050", "OCCASIONAL", "BATTERYLOW", "ATTENTION",  "HIGHSCORE",  "POWERFUL",   "WATCHOUT",
        "FASTER",     "SNDBLASTER", "TIMEZONE",   "SPACEWARS",  "^1991GAMES", "CONSERVEIT", "ANTARCTICA",
        "AMERICA",    "EUROPE",     "MIDDLEEAST", "AFRICA",     "ASIA",       "GETBONUSES", "RECEPTION",
        "COMPLETION", "REQUISITE",  "486POWER",   "WIZARDRY",   "COMMANDER",  "DISTRIBUTE", "ADVANCING"};
    G.TargetWords(0) = "";
    for (int i = 1; i <= 49; ++i) G.TargetWords(i) = kWords[static_cast<std::size_t>(i - 1)];
    // The last word spells the points items 1..10.
    std::string points;
    for (int c = 128; c <= 137; ++c) points += static_cast<char>(c);
    G.TargetWords(kWordCount) = points;
}

void FillDirections() {
    constexpr std::array<int16_t, 8> kX{0, 1, 1, 1, 0, -1, -1, -1};
    constexpr std::array<int16_t, 8> kY{-1, -1, 0, 1, 1, 1, 0, -1};
    for (int d = 1; d <= 8; ++d) {
        G.DirX(d) = kX[static_cast<std::size_t>(d - 1)];
        G.DirY(d) = kY[static_cast<std::size_t>(d - 1)];
    }
}

}  // namespace torveld3
