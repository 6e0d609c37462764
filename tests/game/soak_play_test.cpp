// Long random play, headless, at several starting levels: the whole game
// loop with random keys, watched between passes. It checks that nothing
// ends the program and that the well's bookkeeping stays sound, and prints
// how often each item and special came up.
//
// TORVELD_SOAK_SECONDS sets the virtual play time per starting level
// (default 60, enough for CI); with an hour or more every pile code and
// every special must have come up at least once.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "effects_well.h"
#include "platform/harness.h"
#include "platform/sys.h"
#include "tests/support/headless_run.h"
#include "torveld3/bonus.h"
#include "torveld3/display.h"
#include "torveld3/effects.h"
#include "torveld3/game_loop.h"
#include "torveld3/lasting_modes.h"
#include "torveld3/score.h"
#include "torveld3/sound.h"
#include "torveld3/state.h"
#include "torveld3/title.h"
#include "torveld3/well.h"

namespace torveld3::testing {
namespace {

constexpr int kPileCodes[] = {kFillItem,      kBomb,        kTwoWayArrow, kTwins,       kStarBurst,
                              kLightning,     kCoinStack,   kTreasure,    kHammer,      kTurningArrow,
                              kVortex,        kHourglass,   kDoubleArrow, kSmilingFace, kFootprints,
                              kPaintBrush,    kMysteryBox,  kHomingBlock, kCoiledSnake, kWarningJaws,
                              kDiagonalCross, kLaserGun,    kBugSpray,    kShooter,     kBlockGun,
                              kThief,         kRainbowStar, kLockedBlock, kGrimFace};
// The untimed kinds, whose effect is the landing's.
constexpr int kLandingCodes[] = {kFillItem,   kBomb,       kTwoWayArrow, kTwins,     kLightning,
                                 kCoinStack,  kTreasure,   kVortex,      kHourglass, kSmilingFace,
                                 kPaintBrush, kMysteryBox, kLaserGun,    kBugSpray,  kBlockGun};
constexpr int kSpecials[] = {kTwoWayArrow, kTwins,       kCoinStack,   kTurningArrow, kPit,
                             kSmilingFace, kWanderer,    kPaintBrush,  kHomingBlock,  kSnake,
                             kShooter,     kRainbowStar, kLockedBlock, kGrimFace};

int SoakSeconds() {
    const char* text = std::getenv("TORVELD_SOAK_SECONDS");
    return text != nullptr ? std::max(1, std::atoi(text)) : 60;
}

// Random keys of play, none that ends the program or leaves the game
// (x, Esc, Ctrl+R) or opens the instructions ("i").
std::string RandomPlayScript(unsigned seed, int seconds) {
    struct Key {
        const char* name;
        int weight;
    };
    static const Key keys[] = {{"Up", 20},    {"Down", 20}, {"Space", 14}, {"Right", 14}, {"f", 10},
                               {"Enter", 10}, {"Ins", 5},   {"Left", 4},   {"End", 2},    {"s", 1}};
    int total = 0;
    for (const Key& k : keys) total += k.weight;
    std::mt19937 random(seed);
    std::ostringstream script;
    double t = 0;
    while (t < seconds + 600) {
        int pick = static_cast<int>(random() % static_cast<unsigned>(total));
        for (const Key& k : keys) {
            if ((pick -= k.weight) < 0) {
                script << "key " << k.name << "\n";
                break;
            }
        }
        const double wait = 0.05 + static_cast<double>(random() % 50) / 100.0;
        script << "wait " << wait << "\n";
        t += wait;
    }
    script << "wait 100000\n";
    return script.str();
}

struct SoakStats {
    std::map<int, int> placed;      // a bonus of that code appeared (placed or changed to it)
    std::map<int, int> landed;      // a landing piece covered the bonus showing that code
    std::map<int, int> timed_gone;  // a timed bonus left the well without a landing
    std::map<int, int> specials;    // a special came into force
    std::map<int, int> guns;
    int games = 0;
    int landings = 0;
    int words = 0;
    int words_left_well_empty = 0;
    int max_eaters = 0;
};

bool PieceCovers(int shape, int rotation, int x, int y, int cx, int cy) {
    const int dx = cx - x;
    const int dy = cy - y;
    if (dx < 0 || dx > 3 || dy < 0 || dy > 3) return false;
    return G.Shapes(shape, rotation, dx, dy) != 0;
}

bool PlayAreaEmpty() {
    for (int x = 0; x <= 22; ++x) {
        for (int y = 1; y <= 10; ++y) {
            if (G.PlayField(x, y) != kEmptyCell) return false;
        }
    }
    return true;
}

void CheckBookkeeping() {
    for (int x = 0; x <= 22; ++x) {
        for (int y = 1; y <= 10; ++y) {
            ASSERT_GE(G.PlayField(x, y), 0);
            ASSERT_LE(G.PlayField(x, y), 139);
        }
    }
    ASSERT_GE(G.EaterCount, 0);
    ASSERT_GE(G.Score, 0);
    ASSERT_TRUE(G.GunKind == kNoGun || G.GunKind == kLaserGun || G.GunKind == kBugSpray ||
                G.GunKind == kBlockGun);
    ASSERT_GE(G.ReserveCount, 0);
    ASSERT_LE(G.ReserveCount, 3);
}

// A player who steers the falling piece towards an untimed bonus and drops
// it there, so that the items get landed on, and leaves timed ones alone so
// that they go off; the random keys of the script play as well.
class Player {
public:
    explicit Player(unsigned seed) : random_(seed) {}

    // At most one move a clock tick.
    std::string NextKey() {
        const float now = SysTimer();
        if (now == last_move_ || G.BonusCode == kNoBonus || G.BonusTimed == 1) return "";
        last_move_ = now;
        if (random_() % 10 < 3) return "";
        const FallingPiece& p = G.CurrentPiece;
        int low = 99;
        int high = -99;
        for (int dx = 0; dx <= 3; ++dx) {
            for (int dy = 0; dy <= 3; ++dy) {
                if (G.Shapes(p.shape, p.rotation, dx, dy) == 0) continue;
                low = std::min(low, p.y + dy);
                high = std::max(high, p.y + dy);
            }
        }
        if (low > G.BonusY) return G.KeyUp;
        if (high < G.BonusY) return G.KeyDown;
        return G.KeyRight;
    }

private:
    std::mt19937 random_;
    float last_move_ = -1.0f;
};

// Runs one step of play (a pass, or a key of the player) and keeps count
// of what it brought.
PassResult WatchedStep(SoakStats& stats, const std::function<PassResult()>& step) {
    const int code = G.BonusCode;
    const int bx = G.BonusX;
    const int by = G.BonusY;
    const int timed = G.BonusTimed;
    const int special = G.ActiveSpecial;
    const int gun = G.GunKind;
    const int rotation = G.CurrentPiece.rotation;
    const int words = G.WordsDone;
    const int word = G.WordIndex;
    const PassResult result = step();
    bool covered = false;
    if (result == PassResult::kLanded) {
        ++stats.landings;
        const FallingPiece& p = G.CurrentPiece;
        covered = code != kNoBonus && PieceCovers(p.shape, rotation, p.x, p.y, bx, by);
        if (covered) ++stats.landed[code];
    }
    if (G.BonusCode != kNoBonus && G.BonusCode != code) ++stats.placed[G.BonusCode];
    if (timed == 1 && code != kNoBonus && G.BonusCode != code && !covered) ++stats.timed_gone[code];
    if (G.ActiveSpecial != kNoSpecial && G.ActiveSpecial != special) ++stats.specials[G.ActiveSpecial];
    if (G.GunKind != kNoGun && G.GunKind != gun) ++stats.guns[G.GunKind];
    if (G.WordIndex != word && G.WordsDone != words) {
        ++stats.words;
        if (PlayAreaEmpty()) ++stats.words_left_well_empty;
    }
    stats.max_eaters = std::max(stats.max_eaters, static_cast<int>(G.EaterCount));
    CheckBookkeeping();
    return result;
}

// Plays games from `level` for `seconds` of virtual time, watching each step.
void PlayFor(int level, int seconds, SoakStats& stats) {
    static const GameState fresh;
    G = fresh;
    G.GraphicsMode = kVga;
    G.SoundOn = 1;
    G.WriteProtected = 1;
    SetKeyStrings();
    FillTargetWords();
    LoadShapes();
    ReadHighScores();
    FillDirections();
    BuildNoteText();
    SetGraphicsMode();
    Player player(static_cast<unsigned>(level));
    const float start = SysTimer();
    auto timeLeft = [&] { return SysTimer() - start < static_cast<float>(seconds); };
    while (timeLeft()) {
        G.StartLevel = static_cast<int16_t>(level);
        NewGame();
        ++stats.games;
        // Every other game starts one character short of its word, so that
        // games short enough for random play still complete words.
        if (stats.games % 2 == 0) {
            for (int i = 1; i < G.WordLength; ++i) G.WordTaken(i) = 1;
            DrawWordStrip();
        }
        while (timeLeft() && SpawnPiece()) {
            PassResult result = PassResult::kContinue;
            while (result == PassResult::kContinue) {
                const std::string key = player.NextKey();
                if (!key.empty()) result = WatchedStep(stats, [&] { return HandleKey(key); });
                if (result == PassResult::kContinue) result = WatchedStep(stats, PiecePass);
                if (::testing::Test::HasFatalFailure()) return;
            }
            if (result == PassResult::kAbandon) break;
        }
    }
}

std::string Report(const std::string& title, const std::map<int, int>& counts) {
    std::ostringstream out;
    out << title << ":";
    for (auto [code, n] : counts) out << " " << code << "x" << n;
    return out.str() + "\n";
}

void Add(std::map<int, int>& total, const std::map<int, int>& counts) {
    for (auto [code, n] : counts) total[code] += n;
}

class SoakPlay : public ::testing::Test {
private:
    ScratchGameDir dir_{TestFileName(), {"VGA.DAT", "SHAPES.DAT", "TORVELD3.HSC"}};
};

TEST_F(SoakPlay, RandomPlayAtSeveralStartingLevelsNeverEndsTheProgram) {
    const int seconds = SoakSeconds();
    SoakStats all;
    for (int level : {1, 15, 50, 99}) {
        SoakStats stats;
        const int status = torveld_test::RunProgram(RandomPlayScript(static_cast<unsigned>(level), seconds),
                                                    [&] { PlayFor(level, seconds, stats); });
        EXPECT_EQ(status, 0) << "level " << level;
        EXPECT_GT(stats.landings, 0) << "level " << level;
        EXPECT_EQ(stats.words_left_well_empty, stats.words) << "a completed word empties the well";
        std::cout << "level " << level << ", " << seconds << " s: " << stats.games << " games, "
                  << stats.landings << " landings, " << stats.words << " words, most eaters "
                  << stats.max_eaters << "\n"
                  << Report("  bonus shown", stats.placed) << Report("  landed on", stats.landed)
                  << Report("  timed gone", stats.timed_gone) << Report("  specials", stats.specials)
                  << Report("  guns", stats.guns);
        Add(all.placed, stats.placed);
        Add(all.landed, stats.landed);
        Add(all.specials, stats.specials);
        all.words += stats.words;
    }
    if (seconds >= 3600) {
        for (int code : kPileCodes) EXPECT_GT(all.placed[code], 0) << "bonus " << code;
        for (int code = kPointsItemWorth1; code <= kPointsItemWorth10; ++code)
            EXPECT_GT(all.landed[code], 0) << "points item " << code;
        for (int code : kLandingCodes) EXPECT_GT(all.landed[code], 0) << "landing on " << code;
        for (int code : kSpecials) EXPECT_GT(all.specials[code], 0) << "special " << code;
        EXPECT_GT(all.landed[kQuestionMark], 0) << "wildcard";
        EXPECT_GT(all.words, 0) << "completed words";
    }
}

}  // namespace
}  // namespace torveld3::testing
