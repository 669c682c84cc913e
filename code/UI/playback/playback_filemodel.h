#pragma once
// Model of the recording file tree: five columns (start, span, type, download cell and one
// more), rows checkable in column 0 with a parent following its visible children.
#include <QAbstractItemModel>
#include "playback_file_tree_item.h"

class FileTreeDelegate;
class QTreeView;

class FileTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    FileTreeModel(QTreeView* view, QObject* parent = nullptr);
    ~FileTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    // Appends a copy of source's bean and lists under parent (the root when null); the caller
    // announces the rows or resets the model.
    FileTreeItem* AddItem(const FileTreeItem& source, FileTreeItem* parent = nullptr);
    void AddEmptyItems(const QList<QVariant>& list, FileTreeItem* parent = nullptr);
    void Clear();
    int GetAllItems(FileTreeItem* parent, QList<FileTreeItem*>& out) const;
    bool IsTopLevel(const FileTreeItem* item) const;
    void HideEmptyGroups();
    void SetCurrentRecord(const CRecordBean& record);
    void SetCheckState(const QModelIndex& index, const QVariant& value, int role, bool notify);
    bool IsAllChildrenChecked(const QModelIndex& index) const;
    void UpdateParentCheck(const QModelIndex& index);

    FileTreeItem* Root() const { return m_pRoot; }
    FileTreeDelegate* Delegate() const { return m_pDelegate; }
    static FileTreeItem* ItemOf(const QModelIndex& index);

    // Model reset around direct item changes.
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }

signals:
    void check_changed();

private:
    FileTreeItem* ItemOrRoot(const QModelIndex& index) const;
    bool RowHidden(int row, const QModelIndex& parent) const;
    int CheckStateOf(const QModelIndex& index) const;

    QTreeView* m_pView = nullptr;
    FileTreeItem* m_pRoot = nullptr;
    FileTreeDelegate* m_pDelegate = nullptr;
    CRecordBean m_oCurRecord;
};
