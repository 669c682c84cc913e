#pragma once
// Deletes a list of devices in one service call; the call's result is the task's result.
#include "task_thread.h"
#include <QList>

class DevDeleteThread : public TaskThread
{
    Q_OBJECT
public:
    explicit DevDeleteThread(const QList<qint64>& ids);

protected:
    int DoTask() override;

private:
    QList<qint64> m_listDevId;
};
