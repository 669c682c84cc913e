#pragma once
// Shared set-up of the pane grid tests: a logged-in demo site, channels to play and
// readers of the service journal.
#include "CServiceManager.h"
#include "svc_testing.h"
#include "video_manager.h"
#include "video_play.h"
#include <QStringList>
#include <QtTest>
#include <functional>

namespace gridtest {

inline const char* adminPassword() { return "Adm1n-pass"; }
inline const char* demoPassword() { return "Dem0-pass"; }

// A fresh demo site, logged in as user.
inline void resetAndLogin(const char* user = "admin")
{
    qputenv("QUORVEX_ADMIN_PASSWORD", adminPassword());
    qputenv("QUORVEX_DEMO_PASSWORD", demoPassword());
    SvcTesting::Reset();
    const char* pw = QByteArray(user) == "admin" ? adminPassword() : demoPassword();
    CServiceManager::GetInstance()->SessionLogin(user, pw, 0);
    SvcTesting::ClearJournal();
    SvcTesting::ClearLog();
}

inline bool isOnline(int status)
{
    return status == 0 || status == 2014 || status == 5095;
}

// Online video channels the logged-in user may watch live, in organisation order.
inline QList<CHN_ID> liveChannels(int max = 1000)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    QList<CHN_ID> out;
    std::function<void(ORG_ID)> walk = [&](ORG_ID org) {
        std::list<CDeviceBean> devices;
        svc->OrgGetDevList(org, devices);
        for (const CDeviceBean& d : devices) {
            std::list<CChannelBean> chns;
            svc->DevGetChannelList(d.deviceId, CHANNEL_TYPE_VIDEO, 1, chns);
            for (const CChannelBean& c : chns)
                if (isOnline(c.status) && (c.rights & 1) && out.size() < max)
                    out << c.channelId;
        }
        std::list<COrgBean> orgs;
        svc->OrgGetOrgList(org, orgs);
        for (const COrgBean& o : orgs)
            walk(o.id);
    };
    walk(0);
    return out;
}

// Channels of the device groups that the logged-in user may watch live, in group order.
inline QList<CHN_ID> groupLiveChannels()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<CGroupBean> groups;
    svc->GroupQueryElement(groups, 0);
    QList<CHN_ID> out;
    for (const CGroupBean& g : groups)
        for (const CGroupMember& m : g.members) {
            CChannelBean c;
            svc->GetChnInfo(m.id, c);
            if (c.rights & 1)
                out << m.id;
        }
    return out;
}

inline QString hwnd(N_HWND h)
{
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(h), 16);
}

inline QVector<SvcTesting::Call> calls(const QString& op)
{
    QVector<SvcTesting::Call> out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c;
    return out;
}

inline QStringList argsOf(const QString& op)
{
    QStringList out;
    for (const SvcTesting::Call& c : calls(op))
        out << c.args;
    return out;
}

// Handles of the last AvSetScreenWnd for screen, in slot order ("0" for an empty slot).
inline QStringList lastScreenHandles(int screen)
{
    QStringList last;
    const QString prefix = QString::number(screen) + QStringLiteral(", [");
    for (const QString& a : argsOf(QStringLiteral("AvSetScreenWnd")))
        if (a.startsWith(prefix))
            last = a.mid(prefix.size()).chopped(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return last;
}

// Panes of the grid that the service was asked to play a channel in: "pane:channel".
inline QStringList livePlays(const VideoManager& grid)
{
    QStringList out;
    for (const QString& a : argsOf(QStringLiteral("AvPlayLive"))) {
        const QStringList parts = a.split(QStringLiteral(", "));
        if (parts.size() < 2)
            continue;
        for (int i = 0; i < VideoManager::kMaxPane; ++i)
            if (grid.Pane(i) && hwnd(grid.PaneWnd(i)) == parts[1])
                out << QStringLiteral("%1:%2").arg(i).arg(parts[0]);
    }
    // Panes play on their own worker threads: the order between panes is not kept.
    out.sort();
    return out;
}

// Channel of the last live play the service was asked for in a pane's window, -1 none.
inline CHN_ID lastPlayIn(const VideoManager& grid, int pane)
{
    CHN_ID last = -1;
    const QString h = hwnd(grid.PaneWnd(pane));
    for (const QString& a : argsOf(QStringLiteral("AvPlayLive"))) {
        const QStringList parts = a.split(QStringLiteral(", "));
        if (parts.size() >= 2 && parts[1] == h)
            last = parts[0].toLongLong();
    }
    return last;
}

inline void waitPlayType(VideoPlay* pane, int type)
{
    QTRY_COMPARE_WITH_TIMEOUT(pane->GetPlayStatus().playType, type, 5000);
}

} // namespace gridtest
