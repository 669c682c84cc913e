/*
 * Runs the service's cloud refresh as this TaskThread's task and returns its result code.
 */
#include "device_cloud_refresh_thread.h"
#include "CServiceManager.h"

int DevCloudRefreshThread::DoTask()
{
    return CServiceManager::GetInstance()->MyCloudRefresh();
}
