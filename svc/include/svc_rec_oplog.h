#pragma once
// Records of the operation log family.
#include <cstdint>
#include <string>

class CLogBean
{
public:
    long long logId = 0;         // the store's record number
    int32_t logType = 0;         // 0 login/logout, 1 configuration, 2 operation
    int32_t logModule = 0;       // 0-10 (4 user management, 5 system configuration, 7 login/logout)
    int32_t result = 0;          // 0 success, else the operation's result code
    std::string logTime;         // local time "yyyy-MM-dd hh:mm:ss"
    std::string logUser;
    int32_t textCode = 0;        // template code 0-121
    std::string param1;
    std::string param2;
};
