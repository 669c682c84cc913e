#pragma once
// One row of the group device table: a member device of the shown group.
#include <QString>

class CGroupDevBean
{
public:
    QString m_strName;      // the name the group keeps for the member
    QString m_strAddress;   // alternative address when set, else the IP address or domain
    int m_nStatus = 0;      // 0, 2014, 5095 online; otherwise why it is offline
    int m_nDevId = 0;
    int m_nGroupId = 0;
};
