/*
 * Runs one DevDelElements call over the stored ids as the task and returns its code.
 */
#include "device_delete_thread.h"
#include "CServiceManager.h"
#include <list>

DevDeleteThread::DevDeleteThread(const QList<qint64>& ids) : m_listDevId(ids)
{
}

int DevDeleteThread::DoTask()
{
    std::list<long long> ids(m_listDevId.begin(), m_listDevId.end());
    return CServiceManager::GetInstance()->DevDelElements(ids);
}
