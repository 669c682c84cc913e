/*
 * Adds devices with group id -1 until capacity runs out, and only adds that return 0 use capacity
 * up.
 */
#include "device_add_dc_thread.h"
#include "CServiceManager.h"

DevAddDcThread::DevAddDcThread(QList<CDeviceBean>& devices, int capacity) : m_listDevice(devices), m_nCapacity(capacity)
{
}

int DevAddDcThread::DoTask()
{
    for (CDeviceBean& d : m_listDevice) {
        if (m_nCapacity <= 0)
            break;
        if (CServiceManager::GetInstance()->DevAddElement(d, -1) == 0)
            --m_nCapacity;
    }
    return 0;
}
