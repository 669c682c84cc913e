/*
 * Runs one status pass on the worker thread over m_listBean, stopping early once m_bStop is set.
 * Each row's recording state is compared with its cached flag, and only changes are signalled.
 * Devices of the two listed kinds also get a disk query. Its result travels as a heap pointer cast
 * to quintptr, which is why that type is registered.
 */
#include "device_refresh_status_thread.h"
#include "CServiceManager.h"
#include <QDateTime>

RefreshStatusThread::RefreshStatusThread(QObject* parent) : TaskThread(parent)
{
    qRegisterMetaType<quintptr>("quintptr");
}

bool RefreshStatusThread::IsRecording(const std::string& code)
{
    int result = 0;
    CServiceManager::GetInstance()->AvIsRecording(code, N_TIME_T(QDateTime::currentSecsSinceEpoch()), result);
    return result != 0;
}

int RefreshStatusThread::DoTask()
{
    for (const CDevStatusBean& bean : m_listBean) {
        if (m_bStop)
            break;
        const std::string& code = bean.m_bIsDevice ? bean.m_oDeviceBean.deviceCode : bean.m_oCameraInfo.strCode;
        const bool recording = IsRecording(code);
        // m_bRecording is an integer flag, so any non-zero value counts as recording.
        if (recording != (bean.m_bRecording != 0))
            emit rec_status_changed(QString::fromStdString(code), recording);
        const int kind = bean.m_oDeviceBean.deviceKind;
        if (bean.m_bIsDevice && (kind == 1 || kind == 36869)) {
            auto* info = new CDiskListInfo;
            if (CServiceManager::GetInstance()->DevGetDiskStatus(bean.m_oDeviceBean.deviceId, *info) != 0)
                info->nState = -1;
            emit disk_status_changed(bean.m_oDeviceBean.deviceId, reinterpret_cast<quintptr>(info));
        }
    }
    return 0;
}
