#pragma once
// One row of the device status window: a device (NVR or IPC) or one of its cameras.
#include "svc_rec_org.h"

class CDevStatusBean
{
public:
    CDevStatusBean() = default;
    CDevStatusBean(const CDevStatusBean&) = default;
    CDevStatusBean& operator=(const CDevStatusBean&) = default;
    virtual ~CDevStatusBean() = default;

    // Same kind of row, same camera code and the same device record.
    bool operator==(const CDevStatusBean& o) const;

    int32_t m_bIsDevice = 1;
    int32_t m_bRecording = 0;
    CDiskListInfo m_oDiskInfo;
    bool m_bHasCamera = false;
    bool m_bExpanded = false;
    long long m_nParentDevId = -1;     // camera rows: the device, full 64-bit id
    CCameraInfo m_oCameraInfo;
    CDeviceBean m_oDeviceBean;
};
