#pragma once
// Logs the cloud device account in on a worker thread.
#include "task_thread.h"
#include <QString>

class DevCloudLoginThread : public TaskThread
{
    Q_OBJECT
public:
    DevCloudLoginThread(const QString& user, const QString& password);

protected:
    int DoTask() override;

private:
    QString m_strUser;
    QString m_strPassword;
};
