#pragma once
// Adds found decoders (default group) while there is room for them.
#include "task_thread.h"
#include "svc_rec_org.h"
#include <QList>

class DevAddDcThread : public TaskThread
{
    Q_OBJECT
public:
    DevAddDcThread(QList<CDeviceBean>& devices, int capacity);

protected:
    int DoTask() override;

private:
    QList<CDeviceBean> m_listDevice;
    int m_nCapacity = 0;
};
