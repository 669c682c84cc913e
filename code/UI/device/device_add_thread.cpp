/*
 * Adds copies of the given devices to one group, resetting each deviceId to -1 first, until the
 * free places run out. Failed adds keep their place.
 */
#include "device_add_thread.h"
#include "CServiceManager.h"

DevAddThread::DevAddThread(const QList<CDeviceBean>& devices, ORG_ID group, int freePlaces)
    : m_listNewDevice(devices), m_lGroupId(group), m_nFreeCount(freePlaces)
{
}

int DevAddThread::DoTask()
{
    for (CDeviceBean& d : m_listNewDevice) {
        if (m_nFreeCount <= 0)
            break;
        d.deviceId = -1;
        if (CServiceManager::GetInstance()->DevAddElement(d, m_lGroupId) == 0)
            --m_nFreeCount;
    }
    return 0;
}
