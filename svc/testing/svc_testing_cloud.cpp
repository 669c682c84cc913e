/*
 * Adds demo cloud devices through svc::addCloudDevices and returns the ids it reports.
 */
#include "svc_testing_cloud.h"
#include "svc_cloud.h"

namespace SvcTesting {

QList<long long> AddCloudDevices(int count, bool shared, bool managed)
{
    return svc::addCloudDevices(count, shared, managed);
}

} // namespace SvcTesting
