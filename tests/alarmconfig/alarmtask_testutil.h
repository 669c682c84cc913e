#pragma once
// Helpers of the alarm-to-wall task tests: the seeded tasks, events of a group, task records.
#include "CServiceManager.h"
#include "IObserver.h"
#include "svc_testing.h"
#include <QMutex>
#include <QMutexLocker>
#include <QRect>
#include <QString>

namespace alarmtasktest {

constexpr long long kEntranceTask = 1;          // "Entrance Alarm View" on Control Room
constexpr long long kLobbyTask = 2;             // "Lobby Alarm View" on South
constexpr long long kNorth = 1, kSouth = 2, kControlRoom = 3;
constexpr long long kLobby = 110;
constexpr long long kEntranceCam = 102;
constexpr long long kDualLensRight = ((0x40000000LL + 1) << 32) | 112;   // low half is its device
constexpr int kUnit = 10080;

// Events of one group as the service raised them.
class EventLog : public IObserver<CEventBean>
{
public:
    explicit EventLog(int group) : m_group(group) { CServiceManager::GetInstance()->AttachServiceEvent(this, tagEventGroup(group)); }
    ~EventLog() override { CServiceManager::GetInstance()->DetachServiceEvent(this, tagEventGroup(m_group)); }
    void Update(CEventBean* e) override
    {
        QMutexLocker lock(&m_mutex);
        m_types.append(e->type);
    }
    QList<int> types()
    {
        SvcTesting::WaitEvents();
        QMutexLocker lock(&m_mutex);
        return m_types;
    }

private:
    int m_group;
    QMutex m_mutex;
    QList<int> m_types;
};

inline CVideoWallSceneWndBean wnd(int id, int number, int x1, int y1, int x2, int y2)
{
    CVideoWallSceneWndBean w;
    w.windowId = id;
    w.windowNumber = number;
    w.area.setCoords(x1, y1, x2, y2);
    return w;
}

inline QString taskName(long long id)
{
    std::list<CVideoWallSceneInfo> tasks;
    CServiceManager::GetInstance()->AlarmGetAllTasks(tasks);
    for (const CVideoWallSceneInfo& t : tasks)
        if (t.sceneId == id)
            return QString::fromStdString(t.name);
    return QString();
}

inline long long taskId(const QString& name)
{
    std::list<CVideoWallSceneInfo> tasks;
    CServiceManager::GetInstance()->AlarmGetAllTasks(tasks);
    for (const CVideoWallSceneInfo& t : tasks)
        if (QString::fromStdString(t.name) == name)
            return t.sceneId;
    return -1;
}

} // namespace alarmtasktest
