#pragma once
// Records of the cloud account's devices and shares.
#include <string>
#include "svc_types.h"

// Which devices of the logged-in cloud account a list holds.
enum tagDevCloudType
{
    DEV_CLOUD_MINE_ALL = 0,      // every own device of the account
    DEV_CLOUD_SHARE_ALL = 1,     // every device shared with the account
    DEV_CLOUD_MINE_MANAGED = 2,  // own devices under this client's management
    DEV_CLOUD_SHARE_MANAGED = 3  // shared devices under this client's management
};

// One share of a cloud device with another account.
class CShareDevInfo
{
public:
    std::string devName;
    std::string devText;         // in lists: the device's serial (names the share with otherAccount)
    std::string otherAccount;
    std::string permission;
    N_TIME_T validUntil = 0;
    std::string description;
};
