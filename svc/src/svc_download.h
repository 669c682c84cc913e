#pragma once
// Internal parts of the download family: the task engine and its test control.
#include "svc_rec_download.h"
#include <list>
#include <vector>

namespace svc {
namespace download {

// Stops and joins the engine's worker (CleanupService, the program's end); from then on no
// task starts until open().
void stop();
// Lets tasks start again (StartupService).
void open();
// Forgets every task and releases the hold (test reset).
void reset();
// Test control: new tasks stay waiting while held.
void setHeld(bool held);
// Runs a task at once to a progress (100 ends it); false for an unknown or ended task.
bool runTo(uint32_t taskId, int progress);
std::vector<CDownloadTaskBean> tasks();
// Raises a schedule job: sub-kind 2 with the channels, then sub-kind 3 per channel.
void raiseScheduleJob(uint32_t jobId, const std::list<CHN_ID>& channels, const std::vector<int>& results);

} // namespace download
} // namespace svc
