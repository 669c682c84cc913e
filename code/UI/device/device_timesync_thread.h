#pragma once
// Sets the clocks of a list of devices to this PC's, one after the other, and keeps each result.
#include "svc_rec_common.h"
#include <QList>
#include <QMutex>
#include <QThread>
#include <atomic>
#include <list>

class TimeSyncThread : public QThread
{
    Q_OBJECT
public:
    explicit TimeSyncThread(QObject* parent = nullptr);

    // Only while the thread is not running.
    virtual void SetDevList(const QList<qint64>& ids);
    // Ends a running pass before its next device.
    virtual void Stop();
    // Results of the last pass, one per device synchronised.
    std::list<CBatchTaskResult> GetResults() const;

protected:
    void run() override;

private:
    QList<qint64> m_listDevId;
    std::atomic<bool> m_bStop{false};
    mutable QMutex m_mutex;
    std::list<CBatchTaskResult> m_listResult;
};
