// State of the well's items, creatures, bonuses and specials: the bonus
// pile, the job ring, the gun, the fill stack and the specials' own values.
#pragma once

#include <cstdint>

#include "platform/table.h"
#include "torveld3/tile_codes.h"

namespace torveld3 {

struct EventState {
    // Items and effects
    int16_t GunKind = 0;        // kNoGun, or kLaserGun, kBugSpray, kBlockGun
    int16_t PieceConsumed = 0;  // 1: an effect dealt with the landing piece
    int16_t ItemPoints = 0;     // points item collected by this landing, 1..10
    platform::Table1<int16_t, 1, 288> FillStackX;
    platform::Table1<int16_t, 1, 288> FillStackY;
    int16_t FillStackHeight = 0;

    // Job ring
    platform::Table1<int16_t, 0, 255> Job;
    platform::Table1<int16_t, 0, 255> JobX;
    platform::Table1<int16_t, 0, 255> JobY;
    platform::Table2<int16_t, 0, 25, 0, 21> JobGrid;  // slot of each cell's pending job
    int16_t JobTick = 0;
    int16_t EaterCount = 0;
    int16_t BuilderAlive = 0;

    // Bonus item and its draw pile
    int16_t BonusCode = 0;
    int16_t BonusX = 0;
    int16_t BonusY = 0;
    int16_t BonusTimed = 0;
    int16_t BonusMystery = 0;
    platform::Table1<int16_t, 1, 255> BonusTable;
    int16_t BonusCount = 0;
    platform::Table1<int16_t, 0, kTileCount - 1> BonusWeight;

    // Specials
    int16_t WandererDir = 0;
    int16_t HomingMode = 0;  // kHomingTowards or kHomingAway
    platform::Table1<int16_t, 0, 10> SnakeRingX;
    platform::Table1<int16_t, 0, 10> SnakeRingY;
    int16_t SnakeHead = 0;
    int16_t SnakeTail = 0;
    int16_t SnakeDir = 0;
    int16_t PaintCode = 0;
    int16_t PaintedCount = 0;
};

// Registers every value above under its own name for "state" and "poke".
void RegisterEventState();

}  // namespace torveld3
