/*
 * Builds small fixed trees for the tree tests and finds their nodes by id. Add turns a value, text
 * and type into a bean, fills in its pinyin and hands the item to the model under a parent.
 * BuildSite fills a model with three top-level organisations between BeginReset and EndReset.
 * Find, State and Check reach a node by id and optional type, to read or set its check state.
 * Fixture keeps a view and a model shown in it, with a QAbstractItemModelTester that fails the
 * running QtTest on any model inconsistency.
 */
#pragma once
// Small trees for the tree tests: a model bound to its view, with a model tester attached.
#include <QAbstractItemModelTester>
#include <QStringList>
#include "tree_model.h"
#include "tree_view_ex.h"

namespace treefx {

inline TreeItem* Add(TreeModel& m, TreeItem* parent, long long value, const QString& text, int type,
                     int status = 0, int sortValue = 0, const QString& icon = QString())
{
    TreeItem t(nullptr);
    CTreeItemBean b;
    b.value = QVariant(qlonglong(value));
    b.text = text;
    b.nodeType = type;
    b.status = status;
    b.sortValue = sortValue;
    t.bean = b;
    t.icon = icon;
    // The pinyin is taken from the display text and stored in the bean before the item goes to
    // AddItem.
    PinyinManager::GetInstance()->GetPinyin(text, t.bean.pinyin);
    return m.AddItem(t, parent);
}

// HQ(1) { NVR(10) { Camera 1, CAMERA 2, Door }, Gate(20) { Lobby cam, Alarm in [, New cam] } },
// Cam group(2) { Box(30) { Yard } }, Site B(3) { Store(40) { Till } }
inline void BuildSite(TreeModel& m, bool keep, bool withNewChannel = false, bool restore = true)
{
    // keep goes to BeginReset and restore to EndReset. withNewChannel adds channel 203 under Gate,
    // so a rebuild with one extra node can be compared with the plain one.
    m.BeginReset(keep);
    TreeItem* hq = Add(m, nullptr, 1, QStringLiteral("HQ"), TREE_NODE_ORG);
    TreeItem* nvr = Add(m, hq, 10, QStringLiteral("NVR"), TREE_NODE_DEVICE);
    Add(m, nvr, 101, QStringLiteral("Camera 1"), TREE_NODE_CHANNEL, 0, 1);
    Add(m, nvr, 102, QStringLiteral("CAMERA 2"), TREE_NODE_CHANNEL, 0, 2);
    Add(m, nvr, 103, QStringLiteral("Door"), TREE_NODE_CHANNEL, 0, 3);
    TreeItem* gate = Add(m, hq, 20, QStringLiteral("Gate"), TREE_NODE_DEVICE);
    Add(m, gate, 201, QStringLiteral("Lobby cam"), TREE_NODE_CHANNEL, 0, 1);
    Add(m, gate, 202, QStringLiteral("Alarm in"), TREE_NODE_ALARM_IN, 0, 2);
    if (withNewChannel)
        Add(m, gate, 203, QStringLiteral("New cam"), TREE_NODE_CHANNEL, 0, 3);
    TreeItem* grp = Add(m, nullptr, 2, QStringLiteral("Cam group"), TREE_NODE_ORG);
    TreeItem* box = Add(m, grp, 30, QStringLiteral("Box"), TREE_NODE_DEVICE);
    Add(m, box, 301, QStringLiteral("Yard"), TREE_NODE_CHANNEL);
    TreeItem* siteB = Add(m, nullptr, 3, QStringLiteral("Site B"), TREE_NODE_ORG);
    TreeItem* store = Add(m, siteB, 40, QStringLiteral("Store"), TREE_NODE_DEVICE);
    Add(m, store, 401, QStringLiteral("Till"), TREE_NODE_CHANNEL);
    m.EndReset(false, restore);
}

inline QModelIndex Find(const TreeModel& m, long long value, int type = TREE_NODE_ANY)
{
    QList<TreeItem*> all;
    m.GetAllItems(nullptr, all);
    for (TreeItem* t : all)
        if (TreeModel::ToId(t->bean.value) == value && (type == TREE_NODE_ANY || t->bean.nodeType == type))
            return m.IndexOfItem(t, QModelIndex());
    return QModelIndex();
}

inline int State(const TreeModel& m, long long value, int type = TREE_NODE_ANY)
{
    return m.data(Find(m, value, type), Qt::CheckStateRole).toInt();
}

inline bool Check(TreeModel& m, long long value, bool on, int type = TREE_NODE_ANY)
{
    return m.setData(Find(m, value, type), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

// Texts of the nodes the view shows (no hidden row on the way up), depth first.
inline QStringList ShownTexts(const TreeModel& m, const QTreeView& v, const QModelIndex& parent = QModelIndex())
{
    QStringList out;
    for (int r = 0; r < m.rowCount(parent); ++r) {
        // A hidden row is skipped together with its whole subtree, because the recursion below is
        // never reached for it.
        if (v.isRowHidden(r, parent))
            continue;
        const QModelIndex i = m.index(r, 0, parent);
        out << i.data().toString();
        out << ShownTexts(m, v, i);
    }
    return out;
}

struct Fixture
{
    TreeViewEx view;
    TreeModel* model = nullptr;
    QAbstractItemModelTester* tester = nullptr;

    Fixture(bool checkable, int delegateType = 0, bool keepHScroll = false, bool showLines = false,
            bool alwaysShowButtons = false)
    {
        model = new TreeModel(&view, checkable, keepHScroll, showLines, alwaysShowButtons, delegateType, &view);
        view.setModel(model);
        // FailureReportingMode::QtTest makes any inconsistent signal or index from the model fail
        // the current test function. The tester is a child of the model.
        tester = new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
    }
};

} // namespace treefx
