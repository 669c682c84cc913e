#pragma once
// Puts cloud devices under this client's management, or releases them.
#include "task_thread.h"
#include "svc_types.h"
#include <list>

class DevCloudManageThread : public TaskThread
{
    Q_OBJECT
public:
    DevCloudManageThread(const std::list<DEV_ID>& ids, bool manage);

protected:
    int DoTask() override;

private:
    std::list<DEV_ID> m_listDevId;
    bool m_bManage = true;
};
