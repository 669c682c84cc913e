/*
 * Each helper reads the SvcTesting journal or walks a DevicePanel's first TreeViewEx child, whose
 * model it casts to TreeModel without checking. Items are matched by id and node type, and clicks
 * go through the real viewport so the panel's own click handling runs.
 */
#pragma once
// Helpers of the access-control tests: login, journal arguments, tree clicks, table cells.
#include <QtTest>
#include "CServiceManager.h"
#include "qv_pop_catcher.h"
#include "svc_testing.h"
#include "svc_testing_access.h"
#include "svc_testing_alarm.h"
#include "svc_testing_org.h"
#include "tree_device_panel.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "uiseam.h"

namespace acstest {

using qvtest::PopCatcher;

// A fresh demo site with the administrator logged in.
inline void resetAndLogin(const QString& user = QStringLiteral("admin"))
{
    SvcTesting::Reset();
    QCOMPARE(SvcTesting::LoginAs(user), 0);
}

// Returns the argument strings of every journal call with this op, in journal order. The list is
// empty when no call matches.
inline QStringList calls(const QString& op)
{
    QStringList out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c.args;
    return out;
}

inline TreeViewEx* treeView(DevicePanel* tree)
{
    return tree->findChild<TreeViewEx*>();
}

inline TreeModel* treeModel(DevicePanel* tree)
{
    return static_cast<TreeModel*>(treeView(tree)->model());
}

inline QList<TreeItem*> treeItems(DevicePanel* tree)
{
    QList<TreeItem*> all;
    treeModel(tree)->GetAllItems(nullptr, all);
    return all;
}

// A linear search that returns the first item with this id and node type. It gives an invalid
// index when none matches, which clickTreeRow reports as a failure naming the id.
inline QModelIndex treeIndex(DevicePanel* tree, long long id, int type)
{
    for (TreeItem* i : treeItems(tree))
        if (TreeModel::ToId(i->bean.value) == id && i->bean.nodeType == type)
            return treeModel(tree)->IndexOfItem(i, QModelIndex());
    return QModelIndex();
}

// A left click on the row of a tree item, as the operator would.
inline void clickTreeRow(DevicePanel* tree, long long id, int type)
{
    const QModelIndex index = treeIndex(tree, id, type);
    QVERIFY2(index.isValid(), qPrintable(QString::number(id)));
    TreeViewEx* view = treeView(tree);
    // Collapsed ancestors are expanded first; otherwise visualRect of a hidden row would be empty
    // and the click would miss.
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        view->expand(p);
    view->scrollTo(index);
    const QRect r = view->visualRect(index);
    // The click lands 30 pixels right of the row's left edge, at its vertical centre.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 30, r.center().y()));
}

// A negative i gives the last call's arguments; any other i gives that call's. The result is an
// empty string when no call matches or i is out of range, since QList::value returns a default.
inline QString argsOf(const QString& op, int i = -1)
{
    const QStringList all = calls(op);
    if (all.isEmpty())
        return QString();
    return i < 0 ? all.last() : all.value(i);
}

} // namespace acstest
