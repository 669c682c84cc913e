#pragma once
// Sets the clocks of a list of devices to this PC's, one after the other.
#include <QList>
#include <QThread>
#include <atomic>

class TimeSyncThread : public QThread
{
    Q_OBJECT
public:
    explicit TimeSyncThread(QObject* parent = nullptr);

    // Only while the thread is not running.
    virtual void SetDevList(const QList<qint64>& ids);
    // Ends a running pass before its next device.
    virtual void Stop();

protected:
    void run() override;

private:
    QList<qint64> m_listDevId;
    std::atomic<bool> m_bStop{false};
};
