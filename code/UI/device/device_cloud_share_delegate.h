#pragma once
// Delegate of the managed shared cloud device table (row buttons in column 8).
#include "device_cloud_delegate.h"

class DecodeCloudShareDelegate : public DecodeCloudDelegate
{
    Q_OBJECT
public:
    explicit DecodeCloudShareDelegate(DecodeManagerViewEx* view);
};
