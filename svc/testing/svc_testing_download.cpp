/*
 * Forwards each download hook to svc::download and returns the module's results unchanged: holding
 * tasks, running one to a progress, listing them and raising schedule-job reports.
 */
#include "svc_testing_download.h"
#include "svc_download.h"

namespace SvcTesting {

void HoldDownloads(bool held)
{
    svc::download::setHeld(held);
}

bool RunDownload(unsigned int taskId, int progress)
{
    return svc::download::runTo(taskId, progress);
}

std::vector<CDownloadTaskBean> DownloadTasks()
{
    return svc::download::tasks();
}

void RaiseScheduleJob(unsigned int jobId, const std::list<CHN_ID>& channels, const std::vector<int>& results)
{
    svc::download::raiseScheduleJob(jobId, channels, results);
}

} // namespace SvcTesting
