/*
 * Names the event values one by one for the "state" and "poke" commands, in two groups that only
 * keep the functions short. Both helpers take G through its EventState part, so each member is
 * reached through that one struct.
 */
#include "torveld3/event_state.h"

#include "torveld3/state.h"
#include "torveld3/state_registration.h"

namespace torveld3 {

namespace {

// The list is kept by hand: a member added to EventState is not registered until it gets its own
// line in one of the two helpers.
void RegisterEffectsAndJobs(EventState& s) {
    TORVELD_REGISTER(s, GunKind);
    TORVELD_REGISTER(s, PieceConsumed);
    TORVELD_REGISTER(s, ItemPoints);
    TORVELD_REGISTER(s, FillStackX);
    TORVELD_REGISTER(s, FillStackY);
    TORVELD_REGISTER(s, FillStackHeight);
    TORVELD_REGISTER(s, Job);
    TORVELD_REGISTER(s, JobX);
    TORVELD_REGISTER(s, JobY);
    TORVELD_REGISTER(s, JobGrid);
    TORVELD_REGISTER(s, JobTick);
    TORVELD_REGISTER(s, EaterCount);
    TORVELD_REGISTER(s, BuilderAlive);
}

void RegisterBonusAndSpecials(EventState& s) {
    TORVELD_REGISTER(s, BonusCode);
    TORVELD_REGISTER(s, BonusX);
    TORVELD_REGISTER(s, BonusY);
    TORVELD_REGISTER(s, BonusTimed);
    TORVELD_REGISTER(s, BonusMystery);
    TORVELD_REGISTER(s, BonusTable);
    TORVELD_REGISTER(s, BonusCount);
    TORVELD_REGISTER(s, BonusWeight);
    TORVELD_REGISTER(s, WandererDir);
    TORVELD_REGISTER(s, HomingMode);
    TORVELD_REGISTER(s, SnakeRingX);
    TORVELD_REGISTER(s, SnakeRingY);
    TORVELD_REGISTER(s, SnakeHead);
    TORVELD_REGISTER(s, SnakeTail);
    TORVELD_REGISTER(s, SnakeDir);
    TORVELD_REGISTER(s, PaintCode);
    TORVELD_REGISTER(s, PaintedCount);
}

}  // namespace

void RegisterEventState() {
    RegisterEffectsAndJobs(G);
    RegisterBonusAndSpecials(G);
}

}  // namespace torveld3
