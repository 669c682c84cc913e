#pragma once
// Records of the session and users family.
#include <list>
#include <map>
#include <string>
#include "svc_types.h"

// Resource permission of a user: its converted code and the channels/devices it names
// (allowed for an operator, excluded for administrators).
class CUserPermissionParam
{
public:
    int32_t permissionCode = -1;
    std::list<long long> resourceIds;
};

class CUserBean
{
public:
    long long userId = 0;
    std::string strServerAddress;
    std::string userName;
    std::string password;      // never the stored hash
    int32_t nPort = 0;
    int32_t userLevel = 2;     // 0 Super Administrator, 1 Administrator, 2 Operator
    long long reserved1 = 0;
    long long reserved2 = 0;
    std::string strReserved1;
    std::string strReserved2;
    std::list<int32_t> menuPermissions;                          // converted codes
    std::map<int32_t, CUserPermissionParam> resourcePermissions; // keyed by converted code
};

// Version of the connected server.
class CDeviceVerInfo
{
public:
    int32_t versionFlag = 0;
    std::string strVersion;
};

// One device of a cloud account.
class CCloudDevBean
{
public:
    std::string strReserved;
    std::string strDeviceId;
    std::string strName;
    std::string strText4;
    std::string strText5;
    long long llValue6 = 0;
    long long llValue7 = 0;
    int32_t nOnline = 0;
    std::string strAccount;
    virtual ~CCloudDevBean() = default;
};

// Event types of the session groups (8 and 23).
enum tagSessionEvent
{
    SESSION_EVENT_LOGIN_ENDED = 51,   // A: reason 0-6
    SESSION_EVENT_RENEW_PUSH = 90     // A: reason used when the renewal fails
};

// Result codes of the session family.
enum tagSessionResult
{
    SESSION_ERR_BAD_CREDENTIALS = 5013,
    SESSION_ERR_SERVER_TIMEOUT = 5023,
    USER_ERR_NO_RIGHT = 5070,      // the user is out of the caller's reach, or a right is not the caller's
    USER_ERR_NAME_EXISTS = 5072
};
