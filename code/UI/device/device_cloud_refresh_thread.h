#pragma once
// Has the service read the cloud account's device lists again.
#include "task_thread.h"

class DevCloudRefreshThread : public TaskThread
{
    Q_OBJECT
public:
    DevCloudRefreshThread() = default;

protected:
    int DoTask() override;
};
