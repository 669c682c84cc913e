/*
 * Worker task that passes the device ids, copied into a list of long long, and the manage flag as
 * 1 or 0 to the service.
 */
#include "device_cloud_manage_thread.h"
#include "CServiceManager.h"

DevCloudManageThread::DevCloudManageThread(const std::list<DEV_ID>& ids, bool manage) : m_listDevId(ids), m_bManage(manage)
{
}

int DevCloudManageThread::DoTask()
{
    std::list<long long> ids(m_listDevId.begin(), m_listDevId.end());
    return CServiceManager::GetInstance()->DevUpdateManageState(ids, m_bManage ? 1 : 0);
}
