/*
 * Keeps the keyboard's camera entries in m_listCamera and fills in the hooks that the shared panel
 * base calls. FetchEntries rebuilds the list from the service, and ExecAddDialog runs the add
 * dialog. ExecEditDialog and RemoveEntry store a change through the service first and mirror it in
 * the list only when the service returns 0. The model built in the constructor reads this same
 * list, and a service update whose C is 2 queues a full reload.
 */
#include "device_keyboard_camera_cfg.h"
#include "CServiceManager.h"
#include "device_camera_info_modelex.h"
#include "device_keyboard_cam_modify_dlg.h"
#include "device_keyboard_device_dlg.h"
#include "tableviewex.h"
#include "uiseam.h"
#include <algorithm>

KeyboardCameraCfg::KeyboardCameraCfg(QWidget* parent)
    : KeyboardRelationCfg({"KeyboardCameraCfg", "oAddCameraInfo", "oModifyCameraInfo", "oDelCameraInfo", "cameraTitle",
                           "oCameraInfoSearch", "cameraTableView"},
                          parent)
{
    // With ticks kept, OnAdd leaves the checked rows alone and refreshes only when the add dialog
    // reports success.
    m_bKeepTicksOnAdd = true;
    SetModel(new CameraInfoModelEx(m_pTable, &m_listCamera, nullptr), tr("Camera Relation"));
    LoadEntries();
    CServiceManager::GetInstance()->NetKBAttachDeviceUpdateEvent(this);
}

KeyboardCameraCfg::~KeyboardCameraCfg()
{
    CServiceManager::GetInstance()->NetKBDetachDeviceUpdateEvent(this);
}

void KeyboardCameraCfg::Update(CEventBean* data)
{
    // sendRefresh reaches OnRefresh through a queued connection, so the reload runs later from the
    // event loop and not inside the service's callback.
    if (data && data->C == 2)
        emit sendRefresh();
}

int KeyboardCameraCfg::FetchEntries()
{
    // The list is rebuilt even when the service reports an error, and the code is handed back for
    // LoadEntries to show.
    m_listCamera.clear();
    std::list<CNetKBCameraInfo> cameras;
    const int r = CServiceManager::GetInstance()->NetKBGetCamera(cameras);
    for (const CNetKBCameraInfo& c : cameras)
        m_listCamera.append(c);
    return r;
}

bool KeyboardCameraCfg::ExecAddDialog()
{
    Keyboard_Device_Dlg dlg(this);
    return UiSeam::Exec(&dlg) == 1;
}

int KeyboardCameraCfg::ExecEditDialog(int pos, const QList<int>& numbers)
{
    // Starting from a copy means a dialog that never emits leaves the stored record unchanged; the
    // lambda's reference stays valid because dlg lives only in this scope.
    CNetKBCameraInfo edited = m_listCamera.at(pos);
    KeyboardCamModifyDlg dlg(this);
    connect(&dlg, &KeyboardCamModifyDlg::sendCurrentCamInfo, this, [&edited](CNetKBCameraInfo info) { edited = info; });
    dlg.SetCamInfo(m_listCamera.at(pos), numbers);
    // -1 marks a cancel, which OnModify shows no message for.
    if (UiSeam::Exec(&dlg) != 1)
        return -1;
    // Stored first: a refused change keeps the old entry.
    const int r = CServiceManager::GetInstance()->NetKBModifyCamera(edited);
    if (r == 0)
        m_listCamera[pos] = edited;
    return r;
}

int KeyboardCameraCfg::RemoveEntry(int number)
{
    const int r = CServiceManager::GetInstance()->NetKBRemoveCamera(number);
    // Every entry carrying the removed number is dropped, and only after the service accepted the
    // removal.
    if (r == 0)
        m_listCamera.erase(std::remove_if(m_listCamera.begin(), m_listCamera.end(),
                                          [number](const CNetKBCameraInfo& e) { return e.kbNo == number; }),
                           m_listCamera.end());
    return r;
}
