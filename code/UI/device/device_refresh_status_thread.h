#pragma once
// Worker of the device status window: one pass over its rows asking whether each device or
// camera records and, for recorders, the state of their disks.
#include "device_status_bean.h"
#include "task_thread.h"
#include <QList>
#include <atomic>
#include <string>

class RefreshStatusThread : public TaskThread
{
    Q_OBJECT
public:
    explicit RefreshStatusThread(QObject* parent = nullptr);

    // Whether the camera or device of this code records now; a failed call counts as not.
    static bool IsRecording(const std::string& code);

    QList<CDevStatusBean> m_listBean;
    std::atomic_bool m_bStop{false};

signals:
    void rec_status_changed(QString code, bool recording);
    // info: a CDiskListInfo on the heap, owned by the receiver.
    void disk_status_changed(long long devId, quintptr info);

protected:
    int DoTask() override;
};
