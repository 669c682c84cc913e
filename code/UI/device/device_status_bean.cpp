/*
 * Row equality, used to carry recording flags from one refresh to the next.
 */
#include "device_status_bean.h"

bool CDevStatusBean::operator==(const CDevStatusBean& o) const
{
    return m_bIsDevice == o.m_bIsDevice && m_oCameraInfo.strCode == o.m_oCameraInfo.strCode
        && m_oDeviceBean == o.m_oDeviceBean;
}
