// The ring of 256 tenth-second slots that runs per-cell delayed actions:
// redraws, the gun's expiry, the eaters, the vanishing blocks, the builder.
#pragma once

#include "torveld3/tile_codes.h"

namespace torveld3 {

// The slots of the ring, Job/JobX/JobY 0..255.
inline constexpr int kJobSlots = 256;

// Job kinds; kNoJob marks a free slot.
inline constexpr int kNoJob = 0;
inline constexpr int kJobRedraw = 1;
inline constexpr int kJobGunExpiry = 2;
inline constexpr int kJobEater = 3;
inline constexpr int kJobVanish = 4;
inline constexpr int kJobBuilder = kBuilder;  // the builder's job is known by its picture's code

void JobAdd(int StepsAhead, int TheJob, int x, int y);
// Runs slot `slot` (the main loop passes JobTick and advances it itself).
void RunJob(int slot);
void RunJob();
void CancelJobKind(int kind);
// Frees the pending job of one cell; the caller adjusts the counters.
void CancelCellJob(int x, int y);
// Kind of the cell's pending job as its grid pointer finds it, 0 = none.
int CellJobKind(int x, int y);
// The content of (x1, y) moved to (x2, y): its pending job goes with it.
void MoveCellJob(int x1, int y, int x2);
// Frees the pending jobs of row x before it is cleared.
void CancelRowJobs(int x);
void ClearJobs();

}  // namespace torveld3
