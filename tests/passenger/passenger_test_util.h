/*
 * Shared setup for the passenger tests. Each test's init calls resetAndLogin before building any
 * page, so the service starts from a fresh site with an administrator session and a fixed current
 * time. The tree helpers reach the TreeModel behind a DevicePanel's TreeViewEx child and find
 * items by channel id and node type. tick changes a check box through the model's setData, and
 * calls lets a test assert on the exact argument text of each journalled service operation.
 */
#pragma once
// Helpers of the passenger counting tests: login, pinned clock, tree ticks, journal arguments.
#include <QDateTime>
#include <QtTest>
#include "CServiceManager.h"
#include "qv_pop_catcher.h"
#include "svc_testing.h"
#include "svc_testing_passenger.h"
#include "tree_device_panel.h"
#include "tree_model.h"
#include "tree_view_ex.h"

namespace passengertest {

using qvtest::PopCatcher;

// Demo-site channel ids. The tests expect Entrance and Reception to share one owner and Lobby to
// belong to another.
constexpr CHN_ID kEntrance = 102;
constexpr CHN_ID kReception = 103;
constexpr CHN_ID kLobby = 110;
constexpr CHN_ID kParkingEntry = 170;

// Parses the text as local time in this exact format and returns seconds since the epoch. Every
// expected timestamp in the tests is built with it, so the results follow the machine's time zone.
inline N_TIME_T at(const char* text)
{
    return N_TIME_T(QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss")).toSecsSinceEpoch());
}

// A fresh demo site with the administrator logged in and the clock pinned.
inline void resetAndLogin(const char* now)
{
    // Set before Reset; the login below must use the same administrator password.
    qputenv("QUORVEX_ADMIN_PASSWORD", "Passenger-Test-Adm1n");
    qputenv("QUORVEX_DEMO_PASSWORD", "Passenger-Test-Dem0");
    SvcTesting::Reset();
    CServiceManager::GetInstance()->SessionLogout();
    // A QCOMPARE failure here records the failure and returns from this helper only; the calling
    // test carries on.
    QCOMPARE(CServiceManager::GetInstance()->SessionLogin("admin", "Passenger-Test-Adm1n", 0), 0);
    // Every later service call sees this time until another PinCurTime; tests move it forward
    // explicitly.
    SvcTesting::PinCurTime(at(now));
}

inline TreeModel* modelOf(DevicePanel* tree)
{
    // Precondition: the panel has a TreeViewEx child whose model is a TreeModel. The cast is not
    // checked.
    return static_cast<TreeModel*>(tree->findChild<TreeViewEx*>()->model());
}

// Walks every item from the root and returns the first whose bean value converts to the id and
// whose node type matches. It returns an invalid index when none matches, which tests use to prove
// a channel is absent.
inline QModelIndex indexOf(DevicePanel* tree, long long value, int type = 8)
{
    TreeModel* model = modelOf(tree);
    QList<TreeItem*> all;
    model->GetAllItems(nullptr, all);
    for (TreeItem* i : all)
        if (TreeModel::ToId(i->bean.value) == value && i->bean.nodeType == type)
            return model->IndexOfItem(i, QModelIndex());
    return QModelIndex();
}

// Ticks or unticks a channel's check box as a click on it would.
inline void tick(DevicePanel* tree, long long chn, bool on = true)
{
    const QModelIndex index = indexOf(tree, chn);
    QVERIFY2(index.isValid(), qPrintable(QString::number(chn)));
    modelOf(tree)->setData(index, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

inline QList<qint64> ticked(DevicePanel* tree)
{
    QList<qint64> ids;
    // The order comes from the panel, not from the ticks: ticking Lobby and then Entrance reads
    // back Entrance, Lobby.
    tree->GetCheckedChannels(ids, false);
    return ids;
}

// Returns the argument strings of each journal entry with this op, in journal order. Tests clear
// the journal first so that only the step under test remains.
inline QStringList calls(const QString& op)
{
    QStringList out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c.args;
    return out;
}

} // namespace passengertest
