#pragma once
// Helpers of the panel tests: finding nodes, clicking rows and hover buttons as a user does,
// and catching the pop-up messages the panels show.
#include <QAbstractItemModelTester>
#include <QtTest>
#include <functional>
#include "tree_item.h"
#include "tree_model.h"
#include "qv_pop_catcher.h"
#include <QPushButton>
#include <QWidget>
#include "tree_view_ex.h"
#include "txt_errcode.h"

namespace treetest {

inline QList<TreeItem*> allItems(TreeModel* m)
{
    QList<TreeItem*> out;
    m->GetAllItems(nullptr, out);
    return out;
}

inline TreeItem* find(TreeModel* m, long long value, int nodeType)
{
    for (TreeItem* i : allItems(m))
        if (TreeModel::ToId(i->bean.value) == value && i->bean.nodeType == nodeType)
            return i;
    return nullptr;
}

inline QStringList topTexts(TreeModel* m)
{
    QStringList out;
    for (int r = 0; r < m->Root()->ChildCount(); ++r)
        out << m->Root()->Child(r)->bean.text;
    return out;
}

inline QStringList childTexts(const TreeItem* item)
{
    QStringList out;
    for (int r = 0; r < item->ChildCount(); ++r)
        out << item->Child(r)->bean.text;
    return out;
}

inline QModelIndex indexOf(TreeModel* m, TreeItem* item)
{
    return m->IndexOfItem(item, QModelIndex());
}

// Makes the row visible and painted, so that its hover buttons have their places.
inline QRect showRow(TreeViewEx* view, const QModelIndex& index)
{
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        view->expand(p);
    view->scrollTo(index);
    view->viewport()->grab();
    return view->visualRect(index);
}

inline void clickRow(TreeViewEx* view, const QModelIndex& index)
{
    const QRect r = showRow(view, index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 30, r.center().y()));
}

// Left click on a hover button of the row (shown on the current row); false when the row
// shows no such button.
inline bool clickButton(TreeViewEx* view, const QModelIndex& index, int buttonId)
{
    view->setCurrentIndex(index);
    const QRect r = showRow(view, index);
    TreeItem* item = TreeModel::ItemFromIndex(index);
    for (int x = r.left(); x < view->viewport()->width(); ++x) {
        if (view->ButtonIdAt(item, x) == buttonId) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(x + 2, r.center().y()));
            return true;
        }
    }
    return false;
}

using qvtest::PopCatcher;

inline QString errorText(int code)
{
    return TxtErrCode::GetInstance()->GetText(code);
}

} // namespace treetest
