/*
 * Keeps the keyboard's video-wall entries in m_listWall for the shared panel base, through the
 * same fetch, add, edit and remove hooks as the camera panel. It listens to two sources. Keyboard
 * updates whose C is 0x80 or 0x8000 queue a full reload. Device and wall service events only make
 * the model read the wall labels again and repaint the label column. Both paths are queued
 * signals, so the work runs from the event loop. The model built in the constructor reads
 * m_listWall directly.
 */
#include "device_keyboard_jvwall_cfg.h"
#include "CServiceManager.h"
#include "device_jvwall_info_modelex.h"
#include "device_keyboard_jvwall_dlg.h"
#include "device_keyboard_jvwall_mod_dlg.h"
#include "tableviewex.h"
#include "uiseam.h"
#include <algorithm>
#include <list>

namespace {

constexpr int kEventDeviceChanged = 35;   // any change of a device (its name included)
constexpr int kEventWall = 44;            // a wall added, edited or deleted

// These are the service event groups the constructor attaches to and the destructor detaches from.
std::list<tagEventGroup> labelGroups()
{
    return {EVENT_GROUP_DEVICE, EVENT_GROUP_WALL};
}

} // namespace

KeyboardJVWallCfg::KeyboardJVWallCfg(QWidget* parent)
    : KeyboardRelationCfg({"KeyboardJVWallCfg", "btn_AddJVWallInfo", "btn_ModifyJVWallInfo", "btn_DelJVWallInfo",
                           "JVWallTitle", "frame_JVWallInfoSearch", "JVWallTableView"},
                          parent)
{
    m_pWallModel = new JVWallInfoModelEx(m_pTable, &m_listWall, nullptr);
    SetModel(m_pWallModel, tr("KT Video Wall Relation"));
    LoadEntries();
    // The queued connection defers ReadLabels to the event loop instead of running it inside the
    // service's callback.
    connect(this, &KeyboardJVWallCfg::sendLabelsChanged, this, &KeyboardJVWallCfg::OnLabelsChanged,
            Qt::QueuedConnection);
    CServiceManager::GetInstance()->NetKBAttachDeviceUpdateEvent(this);
    std::list<tagEventGroup> groups = labelGroups();
    CServiceManager::GetInstance()->AttachServiceEvent(this, groups);
}

KeyboardJVWallCfg::~KeyboardJVWallCfg()
{
    std::list<tagEventGroup> groups = labelGroups();
    // Both subscriptions made in the constructor are undone before the widget goes away.
    CServiceManager::GetInstance()->DetachServiceEvent(this, groups);
    CServiceManager::GetInstance()->NetKBDetachDeviceUpdateEvent(this);
}

void KeyboardJVWallCfg::Update(CEventBean* data)
{
    if (!data)
        return;
    // The event type is checked first, so a device or wall event never triggers a full reload,
    // whatever its C value.
    if (data->type == kEventDeviceChanged || data->type == kEventWall)
        emit sendLabelsChanged();
    else if (data->C == 0x80 || data->C == 0x8000)
        emit sendRefresh();
}

void KeyboardJVWallCfg::OnLabelsChanged()
{
    // New texts in place: rows keep their order and filter until the next sort or filter.
    m_pWallModel->ReadLabels();
    // Only column 2 is repainted; with no rows no signal goes out, since index(-1, 2) would be
    // invalid.
    if (const int rows = m_pWallModel->rowCount())
        emit m_pWallModel->dataChanged(m_pWallModel->index(0, 2), m_pWallModel->index(rows - 1, 2), {Qt::DisplayRole});
}

int KeyboardJVWallCfg::FetchEntries()
{
    m_listWall.clear();
    std::list<CNetKBJVWallInfo> walls;
    const int r = CServiceManager::GetInstance()->NetKBGetJVWall(walls);
    for (const CNetKBJVWallInfo& w : walls)
        m_listWall.append(w);
    // Labels are read after the list is filled, so they match the entries just fetched.
    m_pWallModel->ReadLabels();
    return r;
}

bool KeyboardJVWallCfg::ExecAddDialog()
{
    Keyboard_JVWall_Dlg dlg(this);
    return UiSeam::Exec(&dlg) == 1;
}

int KeyboardJVWallCfg::ExecEditDialog(int pos, const QList<int>& numbers)
{
    CNetKBJVWallInfo edited = m_listWall.at(pos);
    KeyboardJVWallModDlg dlg(this);
    // The signal hands over a reference that lives only during the emission, so the lambda copies
    // it into edited.
    connect(&dlg, &KeyboardJVWallModDlg::sendCurrentWallInfo, this, [&edited](CNetKBJVWallInfo& info) { edited = info; });
    dlg.SetWallInfo(m_listWall.at(pos), numbers);
    if (UiSeam::Exec(&dlg) != 1)
        return -1;
    // Stored first: a refused change keeps the old entry.
    const int r = CServiceManager::GetInstance()->NetKBModifyJVWall(edited);
    // On failure the list keeps the old record, and OnModify shows the error code returned.
    if (r == 0)
        m_listWall[pos] = edited;
    return r;
}

int KeyboardJVWallCfg::RemoveEntry(int number)
{
    const int r = CServiceManager::GetInstance()->NetKBRemoveJVWall(number);
    // Every entry with that number is dropped, and only after the service accepted the removal.
    if (r == 0)
        m_listWall.erase(std::remove_if(m_listWall.begin(), m_listWall.end(),
                                        [number](const CNetKBJVWallInfo& e) { return e.kbNo == number; }),
                         m_listWall.end());
    return r;
}
