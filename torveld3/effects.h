// What items do when a landing piece covers them or when they go off,
// the guns and the settle charges (their fills are in fills.h).
#pragma once

namespace torveld3 {

// GunKind while no gun is in force; otherwise it holds the gun item's code.
inline constexpr int kNoGun = 0;

// A landing piece's cell covers the item at (x, y).
void TriggerItem(int x, int y);
// Runs of the colour-run piece codes (threes, fours, pairs) through the piece's anchor.
void ColourRuns();
// The bonus in place goes off by itself.
void TriggerBonus();
// The F key with a gun in force.
void FireGun();
// The Insert key: every block of the well drops to rest.
void SettleAll();
void SettleColumn(int y);

}  // namespace torveld3
