/*
 * Keeps a ring of timed jobs, one slot per tick, that moves the eaters and the builder, fades out
 * blocks, redraws cells and ends the gun. JobAdd puts a job some ticks ahead of JobTick, and the
 * game loop calls RunJob for one slot at a time. Lasting creatures and fading blocks live on by
 * adding their next job from within the current one. JobGrid points from a cell back to its slot,
 * so a job can be found, moved or cancelled by cell; ring and grid must therefore be changed
 * together.
 */
#include "torveld3/jobs.h"

#include "torveld3/display.h"
#include "torveld3/effects.h"
#include "torveld3/game_loop.h"
#include "torveld3/sound.h"
#include "torveld3/state.h"
#include "torveld3/tile_codes.h"
#include "torveld3/well.h"

namespace torveld3 {

namespace {

// Lets the cell's pending job make way for a new one; false when the new
// job is not to be added at all.
bool MakeWayForJob(int oldKind, int newKind, int x, int y) {
    const int slot = G.JobGrid(x, y);
    if ((newKind == kJobRedraw && (oldKind == kJobEater || oldKind == kJobBuilder)) ||
        (newKind != kJobRedraw && oldKind == kJobRedraw)) {
        RedrawCell(x, y);
    }
    // An eater or builder whose block is to vanish gives up its job, and its count or flag is
    // settled here because its own step will not run.
    if (oldKind == kJobEater && newKind == kJobVanish) {
        G.Job(slot) = kNoJob;
        --G.EaterCount;
    }
    if (oldKind == kJobBuilder && newKind == kJobVanish) {
        G.Job(slot) = kNoJob;
        G.BuilderAlive = 0;
    }
    if (oldKind == kJobVanish && (newKind == kJobEater || newKind == kJobBuilder)) {
        G.Job(slot) = kNoJob;
    }
    // A pending vanish or redraw already covers the new request, so a second one is refused; a
    // repeated vanish would otherwise run through the stages twice as fast.
    if ((oldKind == kJobVanish && (newKind == kJobRedraw || newKind == kJobVanish)) ||
        (oldKind == kJobRedraw && newKind == kJobRedraw)) {
        return false;
    }
    return true;
}

// A block shows the two stages of vanishing, then disappears, one tick apart.
void VanishStep(int x, int y) {
    const int f = G.PlayField(x, y);
    if (f == kBlockVanishingLastStage) {
        G.PlayField(x, y) = kEmptyCell;
        DrawCell(kEmptyCell, x, y);
        return;
    }
    // Any value other than the two stages starts at the first, so a block takes three runs: first
    // stage, last stage, empty.
    const int next = f == kBlockVanishingFirstStage ? kBlockVanishingLastStage : kBlockVanishingFirstStage;
    G.PlayField(x, y) = static_cast<int16_t>(next);
    DrawCell(next, x, y);
    JobAdd(1, kJobVanish, x, y);
}

void EaterWanders(int x, int y) {
    // The eater's own cell is cleared before the target is tested, so that what the test finds in
    // Background is something else. A blocked or outside target leaves it where it was for this
    // turn.
    G.Background(x, y) = kEmptyCell;
    RedrawCell(x, y);
    int d = RandomInt(8);
    if (RandomInt(10) == 1) d = kUp + RandomInt(3);  // kUpRight, kRight or kDownRight: with the fall
    int nx = x + G.DirX(d);
    int ny = y + G.DirY(d);
    if (nx < 4 || nx > kLastRow || ny < kFirstColumn || ny > kLastColumn || G.Background(nx, ny) > 0) {
        nx = x;
        ny = y;
    }
    G.Background(nx, ny) = kEater;
    RedrawCell(nx, ny);
    // Every term is evaluated, the draw included, as the DOS program did.
    const bool roomAhead = nx < 22;
    const int ahead = G.PlayField(nx + 1, ny);
    const bool lays = RandomInt(10) == 1;
    if (roomAhead && ahead >= kEmptyCell && ahead <= kGreyBlock && lays && G.EaterCount < 20) {
        G.Background(nx, ny) = kEatersEgg;
        RedrawCell(nx, ny);
    }
    JobAdd(15, kJobEater, nx, ny);
}

// An eater stays on its cell while it eats: a block goes to the first stage, the last stage and
// then empty, one step per run, 15 ticks apart. Only on a cell with nothing to eat does it hatch,
// burst or wander.
void EaterStep(int x, int y) {
    const int f = G.PlayField(x, y);
    if (f >= kRedBlock && f <= kGreyBlock) {
        G.PlayField(x, y) = kBlockVanishingFirstStage;
        RedrawCell(x, y);
        JobAdd(15, kJobEater, x, y);
    } else if (f == kBlockVanishingFirstStage || f == kBlockVanishingLastStage) {
        G.PlayField(x, y) =
            static_cast<int16_t>(f == kBlockVanishingFirstStage ? kBlockVanishingLastStage : kEmptyCell);
        RedrawCell(x, y);
        JobAdd(15, kJobEater, x, y);
    } else {
        const int g = G.Background(x, y);
        if (g == kEatersEgg) {
            const int ahead = G.PlayField(x + 1, y);
            if (ahead >= kEmptyCell && ahead <= kGreyBlock) {
                JobAdd(15, kJobEater, x + 1, y);
                G.Background(x + 1, y) = kEater;
                RedrawCell(x + 1, y);
            }
            // With or without a hatchling the egg is an eater again; an egg
            // that stayed one in front of a wall would never move again.
            G.Background(x, y) = kEater;
            RedrawCell(x, y);
            JobAdd(15, kJobEater, x, y);
        } else if (g == kStarBurst) {
            G.Background(x, y) = kEmptyCell;
            RedrawCell(x, y);
        } else {
            EaterWanders(x, y);
        }
    }
    // Balances the increment JobAdd made for the job now done. An eater that goes on adds one and
    // loses one; a hatching egg adds two and loses one, so the count rises by one; a burst adds
    // none and the count falls.
    --G.EaterCount;
}

// Alternates between laying and moving: on an empty or weight-1 cell it lays one of its two blocks
// and stays, and on its next run it finds that block and steps away. Cells that already hold a
// builder's block are refused as targets.
void BuilderStep(int x, int y) {
    const int e = G.PlayField(x, y);
    int nx = x;
    int ny = y;
    if (e == kBuildersBlockRedBricks || e == kBuildersBlockBrownBricks) {
        G.Background(x, y) = kEmptyCell;
        RedrawCell(x, y);
        int d = kUp + 2 * (RandomInt(4) - 1);  // kUp, kRight, kDown or kLeft
        // This override comes on top of the even draw, so left has 0.9 x 0.25 + 0.1 = 32.5 percent
        // and each other direction 22.5 percent.
        if (RandomInt(10) == 1) d = kLeft;
        nx = x + G.DirX(d);
        ny = y + G.DirY(d);
        if (nx < 4 || nx > kLastRow || ny < kFirstColumn || ny > kLastColumn || G.Background(nx, ny) > 0 ||
            G.PlayField(nx, ny) == kBuildersBlockRedBricks ||
            G.PlayField(nx, ny) == kBuildersBlockBrownBricks) {
            nx = x;
            ny = y;
        }
        G.Background(nx, ny) = kBuilder;
        RedrawCell(nx, ny);
    } else if (e == kEmptyCell || G.RowWeight(e) == 1) {
        // One of the two builder's blocks, red or brown bricks.
        G.PlayField(x, y) = static_cast<int16_t>(kBuildersBlockRedBricks - 1 + RandomInt(2));
        RedrawCell(x, y);
    }
    JobAdd(10, kJobBuilder, nx, ny);
}

}  // namespace

void JobAdd(int StepsAhead, int TheJob, int x, int y) {
    // A coordinate of 0 lies outside the well, so jobs added there do not have to make way for one
    // another.
    if (G.JobGrid(x, y) > 0 && x > 0 && y > 0) {
        if (!MakeWayForJob(G.Job(G.JobGrid(x, y)), TheJob, x, y)) return;
    }
    // The slot wraps round the ring. If it is taken, the next free one is used, so the job runs
    // one tick later for each slot passed over.
    int slot = (StepsAhead + G.JobTick) % kJobSlots;
    int tried = 0;
    while (G.Job(slot) > 0) {
        // A full ring drops the new job rather than search for ever.
        if (++tried == kJobSlots) return;
        slot = (slot + 1) % kJobSlots;
    }
    G.Job(slot) = static_cast<int16_t>(TheJob);
    G.JobX(slot) = static_cast<int16_t>(x);
    G.JobY(slot) = static_cast<int16_t>(y);
    G.JobGrid(x, y) = static_cast<int16_t>(slot);
    if (TheJob == kJobEater) ++G.EaterCount;
}

void RunJob(int slot) {
    const int x = G.JobX(slot);
    const int y = G.JobY(slot);
    // Cell and slot are freed before the job runs, so that it can add its successor on the same
    // cell. Were they still set, a vanish adding its next stage would be refused by MakeWayForJob
    // and the block would stay half faded.
    G.JobGrid(x, y) = 0;
    const int kind = G.Job(slot);
    G.Job(slot) = kNoJob;
    if (kind <= 0) return;
    switch (kind) {
        case kJobRedraw:
            RedrawCell(x, y);
            break;
        case kJobGunExpiry:
            G.GunKind = kNoGun;
            PlaySound(kGunExpires, 0);
            break;
        case kJobEater:
            EaterStep(x, y);
            break;
        case kJobVanish:
            VanishStep(x, y);
            break;
        case kJobBuilder:
            BuilderStep(x, y);
            break;
        default:
            break;
    }
}

void RunJob() { RunJob(G.JobTick); }

void CancelJobKind(int kind) {
    for (int slot = 0; slot < kJobSlots; ++slot) {
        if (G.Job(slot) == kind) {
            G.Job(slot) = kNoJob;
            G.JobGrid(G.JobX(slot), G.JobY(slot)) = 0;
        }
    }
}

void CancelCellJob(int x, int y) {
    if (G.JobGrid(x, y) > 0) {
        G.Job(G.JobGrid(x, y)) = kNoJob;
        G.JobGrid(x, y) = 0;
    }
}

int CellJobKind(int x, int y) {
    const int slot = G.JobGrid(x, y);
    return slot > 0 ? G.Job(slot) : kNoJob;
}

// The job keeps its slot and so its time; only its row changes. A cell without a job passes on its
// 0, which also clears the link of the target cell.
void MoveCellJob(int x1, int y, int x2) {
    const int slot = G.JobGrid(x1, y);
    G.JobGrid(x2, y) = static_cast<int16_t>(slot);
    if (slot > 0) G.JobX(slot) = static_cast<int16_t>(x2);
    G.JobGrid(x1, y) = 0;
}

void CancelRowJobs(int x) {
    for (int y = kFirstColumn; y <= kLastColumn; ++y) {
        const int slot = G.JobGrid(x, y);
        if (slot <= 0) continue;
        // A cancelled job never reaches EaterStep, which would have lowered the count, so it is
        // lowered here.
        if (G.Job(slot) == kJobEater) --G.EaterCount;
        if (G.Job(slot) == kJobBuilder) G.BuilderAlive = 0;
        G.Job(slot) = kNoJob;
        G.JobGrid(G.JobX(slot), G.JobY(slot)) = 0;
    }
}

// JobTick and EaterCount are left as they are; ResetEventState zeroes the count.
void ClearJobs() {
    for (int x = kFirstRow; x <= kLastRow; ++x) {
        for (int y = kFirstColumn; y <= kLastColumn; ++y) G.JobGrid(x, y) = 0;
    }
    G.Job.Fill(kNoJob);
}

}  // namespace torveld3
