#pragma once
// Delegate of the details window's shared table (as the own devices' one).
#include "device_cloud_manage_delegate.h"

class CloudShareManageDelegate : public CloudManageDelegate
{
    Q_OBJECT
public:
    explicit CloudShareManageDelegate(QObject* parent = nullptr);
};
