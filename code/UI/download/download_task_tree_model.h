#pragma once
// Model of the batch-configuration tree: task rows, newest first, with their channel rows.
#include <QAbstractItemModel>
#include <QList>
#include "download_task_tree_item.h"

class QAbstractItemView;
class UpgradeDelegate;

class TaskTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    TaskTreeModel(QAbstractItemView* view, QObject* parent);
    ~TaskTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // A task row put first, with one channel row per value; no notifications (the caller resets).
    TaskTreeItem* AddTask(int taskId, const QList<TaskTreeItem>& channelRows, int kind);
    QModelIndex IndexOfNode(const TaskTreeItem* node, const QModelIndex& parent = QModelIndex()) const;
    void HideEmptyTaskNodes();
    TaskTreeItem* Root() const { return m_pRoot; }
    // Model resets for the task window.
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }

private:
    TaskTreeItem* ItemOf(const QModelIndex& index) const;

    QAbstractItemView* m_pView = nullptr;
    TaskTreeItem* m_pRoot = nullptr;
    UpgradeDelegate* m_pDelegate = nullptr;
};
