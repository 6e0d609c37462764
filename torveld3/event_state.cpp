#include "torveld3/event_state.h"

#include "platform/registry.h"
#include "torveld3/state.h"

namespace torveld3 {

namespace {

using platform::RegisterScalar;
using platform::RegisterTable;

void RegisterEffectsAndJobs(EventState& s) {
    RegisterScalar("GunKind", s.GunKind);
    RegisterScalar("PieceConsumed", s.PieceConsumed);
    RegisterScalar("ItemPoints", s.ItemPoints);
    RegisterTable("FillStackX", s.FillStackX);
    RegisterTable("FillStackY", s.FillStackY);
    RegisterScalar("FillStackHeight", s.FillStackHeight);
    RegisterTable("Job", s.Job);
    RegisterTable("JobX", s.JobX);
    RegisterTable("JobY", s.JobY);
    RegisterTable("JobGrid", s.JobGrid);
    RegisterScalar("JobTick", s.JobTick);
    RegisterScalar("EaterCount", s.EaterCount);
    RegisterScalar("BuilderAlive", s.BuilderAlive);
}

void RegisterBonusAndSpecials(EventState& s) {
    RegisterScalar("BonusCode", s.BonusCode);
    RegisterScalar("BonusX", s.BonusX);
    RegisterScalar("BonusY", s.BonusY);
    RegisterScalar("BonusTimed", s.BonusTimed);
    RegisterScalar("BonusMystery", s.BonusMystery);
    RegisterTable("BonusTable", s.BonusTable);
    RegisterScalar("BonusCount", s.BonusCount);
    RegisterTable("BonusWeight", s.BonusWeight);
    RegisterScalar("WandererDir", s.WandererDir);
    RegisterScalar("HomingMode", s.HomingMode);
    RegisterTable("SnakeRingX", s.SnakeRingX);
    RegisterTable("SnakeRingY", s.SnakeRingY);
    RegisterScalar("SnakeHead", s.SnakeHead);
    RegisterScalar("SnakeTail", s.SnakeTail);
    RegisterScalar("SnakeDir", s.SnakeDir);
    RegisterScalar("PaintCode", s.PaintCode);
    RegisterScalar("PaintedCount", s.PaintedCount);
}

}  // namespace

void RegisterEventState() {
    RegisterEffectsAndJobs(G);
    RegisterBonusAndSpecials(G);
}

}  // namespace torveld3
