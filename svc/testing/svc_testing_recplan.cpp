/*
 * Waits out queued copy jobs, then lets the event thread go idle.
 */
#include "svc_testing_recplan.h"
#include "svc_events.h"
#include "svc_recplan.h"

namespace SvcTesting {

void FinishCopyJobs()
{
    svc::recplan::waitJobs();
    svc::EventThread::waitIdle();
}

} // namespace SvcTesting
