#include "torveld3/well.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/sys.h"
#include "torveld3/state.h"

namespace torveld3 {

namespace {

constexpr int kShapeValues = 51 * 4 * 4 * 4;
constexpr int kShapeBytes = 2 * kShapeValues;
constexpr int kHeaderBytes = 7;

int Byte(const std::string& bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

// Value k is Shapes(s, r, dx, dy) with k = s + 51 (r + 4 (dx + 4 dy)).
void StoreShapeValue(int k, int16_t value) {
    const int s = k % 51;
    const int r = (k / 51) % 4;
    const int dx = (k / 204) % 4;
    const int dy = k / 816;
    G.Shapes(s, r, dx, dy) = value;
}

void ComputeShapeSizes() {
    G.ShapeSize.fill(0);
    for (int s = 0; s <= 27; ++s) {
        int sum = 0;
        for (int r = 0; r <= 3; ++r)
            for (int dx = 0; dx <= 3; ++dx)
                for (int dy = 0; dy <= 3; ++dy) sum += G.Shapes(s, r, dx, dy);
        G.ShapeSize(s) = static_cast<int16_t>(std::nearbyint(sum / 4.0));
    }
}

}  // namespace

void LoadShapes() {
    SysOpen("SHAPES.DAT", OpenMode::Binary, 1);
    const std::string header = SysReadChars(kHeaderBytes, 1);
    if (header.size() < kHeaderBytes || Byte(header, 0) != 0xFD) {
        SysClose(1);
        SysFail("Bad file mode");
    }
    const int length = std::min(Byte(header, 5) | (Byte(header, 6) << 8), kShapeBytes);
    const std::string data = SysReadChars(length, 1);
    SysClose(1);

    G.Shapes.fill(0);
    for (int k = 0; 2 * k + 1 < static_cast<int>(data.size()); ++k) {
        const auto i = static_cast<std::size_t>(2 * k);
        StoreShapeValue(k, static_cast<int16_t>(Byte(data, i) | (Byte(data, i + 1) << 8)));
    }
    ComputeShapeSizes();
}

void FillTargetWords() {
    static const std::array<const char*, 49> kWords{
        "BRASS",      "TORVELD3",   "COLLECTION", "BUILDING",   "MAKEBLOCKS", "ENSEMBLE",
        "SCIENTIFIC", "CONSTRUCT",  "POWERSURGE", "ELECTRONIX", "CONSCIENCE", "COOOOOOOOL",
        "ELIMINATED", "INSECTS",    "PESTICIDE",  "LASERBEAM",  "BUILDBLOCK", "AUSTRALIA",
        "WINORLOSE?", "MUSICNOTES", "1234567890", "1020304050", "OCCASIONAL", "BATTERYLOW",
        "ATTENTION",  "HIGHSCORE",  "POWERFUL",   "WATCHOUT",   "FASTER",     "SNDBLASTER",
        "TIMEZONE",   "SPACEWARS",  "^1991GAMES", "CONSERVEIT", "ANTARCTICA", "AMERICA",
        "EUROPE",     "MIDDLEEAST", "AFRICA",     "ASIA",       "GETBONUSES", "RECEPTION",
        "COMPLETION", "REQUISITE",  "486POWER",   "WIZARDRY",   "COMMANDER",  "DISTRIBUTE",
        "ADVANCING"};
    G.TargetWords(0) = "";
    for (int i = 1; i <= 49; ++i) G.TargetWords(i) = kWords[static_cast<std::size_t>(i - 1)];
    // The last word spells the points items 1..10.
    std::string points;
    for (int c = 128; c <= 137; ++c) points += static_cast<char>(c);
    G.TargetWords(50) = points;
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
