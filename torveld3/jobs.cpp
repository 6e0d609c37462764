#include "torveld3/jobs.h"

namespace torveld3 {

void JobAdd(int, int, int, int) {}
void RunJob(int) {}
void RunJob() {}
void CancelJobKind(int) {}
void CancelCellJob(int, int) {}
void MoveCellJob(int, int, int) {}
void CancelRowJobs(int) {}
void ClearJobs() {}

}  // namespace torveld3
