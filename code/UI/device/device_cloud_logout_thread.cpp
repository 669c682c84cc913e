/*
 * Worker task whose result is the service's cloud logout code.
 */
#include "device_cloud_logout_thread.h"
#include "CServiceManager.h"

int DevCloudLogoutThread::DoTask()
{
    return CServiceManager::GetInstance()->MyCloudLogout();
}
