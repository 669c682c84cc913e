#pragma once
// One row of the online device search: the answer of a found device and its two flags.
#include "svc_rec_discovery.h"

class COnlineDevBean : public CDiscoveryBean
{
public:
    COnlineDevBean() = default;
    explicit COnlineDevBean(const CDiscoveryBean& found) : CDiscoveryBean(found) {}

    bool m_bChecked = false;
    bool m_bAdded = false;
};
