#include "device_timesync_thread.h"
#include "CServiceManager.h"

TimeSyncThread::TimeSyncThread(QObject* parent) : QThread(parent)
{
}

void TimeSyncThread::SetDevList(const QList<qint64>& ids)
{
    m_listDevId = ids;
}

void TimeSyncThread::Stop()
{
    m_bStop = true;
}

void TimeSyncThread::run()
{
    const QList<qint64> ids = m_listDevId;
    for (qint64 id : ids) {
        if (m_bStop)
            return;
        CServiceManager::GetInstance()->DevSyncTime(id);
    }
}
