#pragma once
// Helpers of the audio page tests: login, seeded audio channels, tree clicks, questions.
#include <QtTest>
#include "CServiceManager.h"
#include "qv_pop_catcher.h"
#include "svc_testing.h"
#include "svc_testing_org.h"
#include "svc_testing_voice.h"
#include "tree_device_panel.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "uiseam.h"

namespace audiotest {

using qvtest::PopCatcher;

inline CHN_ID corridorAudio() { return SvcTesting::FurtherChannel(111, 1); }
inline CHN_ID lobbyAudio() { return SvcTesting::FurtherChannel(110, 1); }
inline CHN_ID nvrAudio() { return SvcTesting::FurtherChannel(101, 1); }
inline CHN_ID offlineAudio() { return SvcTesting::FurtherChannel(171, 2); }
inline CHN_ID decoderAudio() { return SvcTesting::FurtherChannel(130, 5); }

inline CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

inline void resetAndLogin(const QString& user = QStringLiteral("admin"))
{
    qputenv("QUORVEX_ADMIN_PASSWORD", "Audio-Test-Adm1n");
    SvcTesting::Reset();
    svcm()->SessionLogout();
    QCOMPARE(SvcTesting::LoginAs(user), 0);
    SvcTesting::SetVoiceRequestMs(0);
}

// Waits until queued service events have reached the widgets.
inline void settle()
{
    SvcTesting::WaitEvents();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

inline TreeModel* modelOf(DevicePanel* tree)
{
    return static_cast<TreeModel*>(tree->findChild<TreeViewEx*>()->model());
}

inline TreeItem* itemOf(DevicePanel* tree, long long value)
{
    QList<TreeItem*> all;
    modelOf(tree)->GetAllItems(nullptr, all);
    for (TreeItem* i : all)
        if (TreeModel::ToId(i->bean.value) == value && (i->bean.nodeType & 3072))
            return i;
    return nullptr;
}

inline QModelIndex indexOf(DevicePanel* tree, long long value)
{
    TreeItem* item = itemOf(tree, value);
    return item ? modelOf(tree)->IndexOfItem(item, QModelIndex()) : QModelIndex();
}

// Audio channel ids of the tree, in tree order.
inline QList<long long> audioIds(DevicePanel* tree)
{
    QList<TreeItem*> all;
    modelOf(tree)->GetAllItems(nullptr, all);
    QList<long long> out;
    for (TreeItem* i : all)
        if (i->bean.nodeType & 3072)
            out << TreeModel::ToId(i->bean.value);
    return out;
}

inline void doubleClick(DevicePanel* tree, long long value)
{
    auto* view = tree->findChild<TreeViewEx*>();
    const QModelIndex index = indexOf(tree, value);
    QVERIFY2(index.isValid(), qPrintable(QString::number(value)));
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        view->expand(p);
    view->scrollTo(index);
    view->viewport()->grab();
    const QRect r = view->visualRect(index);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 30, r.center().y()));
}

// Ticks or unticks a channel's check box as a click on it would.
inline void tick(DevicePanel* tree, long long chn, bool on = true)
{
    const QModelIndex index = indexOf(tree, chn);
    QVERIFY2(index.isValid(), qPrintable(QString::number(chn)));
    modelOf(tree)->setData(index, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

// Answers every question with `yes` and records it.
struct Seam
{
    QStringList asked;
    int yes = 1;
    UiSeam::Scoped scoped{[this](const UiSeam::Request& r) {
        UiSeam::Reply reply;
        asked << r.text;
        reply.result = yes;
        return reply;
    }};
};

// Calls of op in the journal: their arguments, and whether any ran on the GUI thread.
inline QStringList callArgs(const QString& op, bool* onGui = nullptr)
{
    QStringList out;
    if (onGui)
        *onGui = false;
    for (const SvcTesting::Call& c : SvcTesting::Journal()) {
        if (c.op != op)
            continue;
        out << c.args;
        if (onGui && c.guiThread)
            *onGui = true;
    }
    return out;
}

} // namespace audiotest
