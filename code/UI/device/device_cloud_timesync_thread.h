#pragma once
// Time sync of the cloud device pages: the device list's thread, owned by a cloud page.
#include "device_timesync_thread.h"

class CloudTimeSyncThread : public TimeSyncThread
{
    Q_OBJECT
public:
    CloudTimeSyncThread() = default;
};
