/*
 * Puts gun, eaters, builder and bonus back to none by assigning to G; the job ring is not touched
 * here.
 */
#include "torveld3/event_reset.h"

#include "torveld3/bonus.h"
#include "torveld3/effects.h"
#include "torveld3/state.h"

namespace torveld3 {

void ResetEventState() {
    G.EaterCount = 0;
    G.GunKind = kNoGun;
    G.BonusCount = 0;
    G.BuilderAlive = 0;
    G.BonusTimed = 0;
    G.BonusCode = kNoBonus;
    G.BonusMystery = 0;
}

}  // namespace torveld3
