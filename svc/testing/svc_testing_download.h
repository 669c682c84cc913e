#pragma once
// Test-only control of recording download tasks and schedule-job reports.
#include <list>
#include <vector>
#include "svc_rec_download.h"

namespace SvcTesting {

// While held, tasks stay as they are (new ones waiting) until run by RunDownload.
void HoldDownloads(bool held);
// Runs a task at once to a progress (100: to its end); false for an unknown or ended task.
bool RunDownload(unsigned int taskId, int progress);
// The tasks the service keeps, by id.
std::vector<CDownloadTaskBean> DownloadTasks();
// Raises a recording-schedule job as the recording-plan copy does: sub-kind 2 with the
// channels, then sub-kind 3 with results[i] for the i-th channel (as many as given).
void RaiseScheduleJob(unsigned int jobId, const std::list<CHN_ID>& channels, const std::vector<int>& results);

} // namespace SvcTesting
