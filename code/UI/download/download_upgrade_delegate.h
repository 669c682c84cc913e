/*
 * Delegate interface for the task tree. TaskTreeModel installs it on its view.
 */
#pragma once
// Row painter of the batch-configuration tree.
#include <QStyledItemDelegate>
#include <QPainter>

class QAbstractItemView;
class TaskTreeItem;

class UpgradeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    UpgradeDelegate(QAbstractItemView* view, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Paints a row that has children. paint() calls it for those rows.
    void PaintTaskRow(QPainter* painter, const QStyleOptionViewItem& option, const TaskTreeItem& item) const;

private:
    QAbstractItemView* m_pView = nullptr;
};
