#pragma once
// Sets the clocks of cloud devices to this PC's, one after the other, and keeps each result.
#include "svc_rec_common.h"
#include "svc_types.h"
#include <QList>
#include <QMutex>
#include <QThread>
#include <atomic>
#include <list>

class CloudTimeSyncThread : public QThread
{
public:
    CloudTimeSyncThread() = default;

    // Only while the thread is not running.
    virtual void SetDevList(const QList<DEV_ID>& devices);
    // Final: the owner is going away.
    virtual void Stop();
    // Results of the last pass, one per device synchronised.
    std::list<CBatchTaskResult> GetResults() const;

protected:
    void run() override;

private:
    QList<DEV_ID> m_listDevId;
    std::atomic<bool> m_bStop{false};
    mutable QMutex m_mutex;
    std::list<CBatchTaskResult> m_listResult;
};
