#pragma once
// Adds device records to a group until the free places are used up.
#include "task_thread.h"
#include "svc_rec_org.h"
#include <QList>

class DevAddThread : public TaskThread
{
    Q_OBJECT
public:
    DevAddThread(const QList<CDeviceBean>& devices, ORG_ID group, int freePlaces);

protected:
    int DoTask() override;

private:
    QList<CDeviceBean> m_listNewDevice;
    ORG_ID m_lGroupId = -1;
    int m_nFreeCount = 0;
};
