/*
 * Records the download-group events of type 69 whose C is 1, copying the CDownloadTaskBean that B
 * points to while Update runs, under a mutex shared with the readers. The observer attaches itself
 * when built and detaches when destroyed. take waits for pending deliveries, then hands over the
 * list and clears it. lastState and lastProgress peek at the newest copy.
 */
#pragma once
// Download reports as the client takes them: each report copied in Update.
#include "CServiceManager.h"
#include "svc_testing.h"
#include <QList>
#include <QString>
#include <mutex>

namespace svctest {

class TaskLog : public IObserver<CEventBean>
{
public:
    TaskLog() { CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DOWNLOAD); }
    ~TaskLog() override { CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DOWNLOAD); }
    void Update(CEventBean* e) override
    {
        if (e->type != 69 || e->C != 1)
            return;
        std::lock_guard<std::mutex> lock(mutex);
        seen.append(*reinterpret_cast<CDownloadTaskBean*>(e->B));
    }
    int lastState()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // -1 when nothing has been recorded yet; lastProgress below uses the same marker.
        return seen.isEmpty() ? -1 : seen.last().state;
    }
    int lastProgress()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return seen.isEmpty() ? -1 : seen.last().progress;
    }
    QList<CDownloadTaskBean> take()
    {
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(mutex);
        QList<CDownloadTaskBean> t = seen;
        seen.clear();
        return t;
    }
    std::mutex mutex;
    QList<CDownloadTaskBean> seen;
};

// The downloaded file's full path.
inline QString pathOf(const CDownloadTaskBean& b)
{
    // Folder and file name are joined as they stand, with no separator added, each read in the
    // local 8-bit encoding.
    return QString::fromLocal8Bit(b.strFolder.c_str()) + QString::fromLocal8Bit(b.strFileName.c_str());
}

} // namespace svctest
