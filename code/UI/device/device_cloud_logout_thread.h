#pragma once
// Logs the cloud device account out.
#include "task_thread.h"

class DevCloudLogoutThread : public TaskThread
{
    Q_OBJECT
public:
    DevCloudLogoutThread() = default;

protected:
    int DoTask() override;
};
