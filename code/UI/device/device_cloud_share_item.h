#pragma once
// One row of the tables of devices shared with the cloud account.
#include "svc_rec_cloud.h"
#include "svc_rec_org.h"

struct CloudShareDevItem
{
    CDeviceBean device;
    CShareDevInfo share;

    // The share record filled from the device: name, share text, owner and expiry.
    static CloudShareDevItem FromDevice(const CDeviceBean& device)
    {
        CloudShareDevItem item;
        item.device = device;
        item.share.devName = device.name;
        item.share.devText = device.shareText;
        item.share.otherAccount = device.ownerAccount;
        item.share.validUntil = device.shareExpiry;
        return item;
    }
};
