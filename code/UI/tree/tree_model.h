#pragma once
// Checkable one-column model over TreeItem nodes, bound for life to one TreeViewEx.
#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>
#include <QScopedPointer>
#include <QSet>
#include <QTimer>
#include "tree_item.h"

class ParentDelegate;
class TreeViewEx;

// Identifies a node across a rebuild, where nodes are new objects.
struct TreeItemKey
{
    long long parentValue = -1;
    long long value = -1;
    int nodeType = TREE_NODE_ANY;
    int parentType = TREE_NODE_ANY;

    bool operator==(const TreeItemKey& o) const
    {
        return parentValue == o.parentValue && value == o.value && nodeType == o.nodeType
               && parentType == o.parentType;
    }
    bool operator!=(const TreeItemKey& o) const { return !(*this == o); }
};
uint qHash(const TreeItemKey& key, uint seed = 0);

class TreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    TreeModel(TreeViewEx* view, bool checkable, bool keepHorizontalScroll, bool showLines,
              bool alwaysShowButtons, int delegateType, QObject* parent = nullptr);
    ~TreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Building
    void BeginReset(bool keepState);
    TreeItem* AddItem(const TreeItem& item, TreeItem* parent = nullptr);
    void RemoveItem(TreeItem* item, TreeItem* parent = nullptr);
    void EndReset(bool sort, bool restoreState);
    void Clear(bool keepState);
    void ResetView();
    void Sort();

    // Queries
    void GetAllItems(TreeItem* parent, QList<TreeItem*>& out) const;
    QModelIndex IndexOfItem(TreeItem* item, const QModelIndex& parent) const;
    bool IsRoot(TreeItem* item) const { return item == m_root; }
    TreeItem* GetCurrentItem() const;
    QVariant GetCurrentId() const;
    void GetCheckedIds(QList<long long>& ids, int typeMask, bool treeOrder, bool unique) const;
    void GetCheckedItems(QList<TreeItem*>& items, int nodeType) const;
    void GetVisibleIds(int nodeType, QList<long long>& ids, const QModelIndex& parent) const;

    // Checks
    void SetCheckable(bool checkable);
    bool IsCheckable() const { return m_checkable; }
    void SetCheckedIds(const QList<long long>& ids, int typeMask, bool flag,
                       const QModelIndex& parent = QModelIndex());
    void UncheckAll();
    void RestoreLastChecked();

    // View
    void SetFilter(const QString& key);
    QString Filter() const { return m_filter; }
    // True once the filter index holds the current nodes (it is made when idle after a reset).
    bool FilterIndexReady() const;
    void SelectItem(const QVariant& id, int nodeType = TREE_NODE_ANY, const QModelIndex& parent = QModelIndex());
    void ExpandAfterReset(bool restoreState);

    TreeViewEx* View() const;
    ParentDelegate* Delegate() const { return m_delegate; }
    TreeItem* Root() const { return m_root; }
    TreeItemKey KeyOf(const TreeItem* item) const;

    // The node of an index of a TreeModel; null for other indexes.
    static TreeItem* ItemFromIndex(const QModelIndex& index);

    // Converts a node value to a 64-bit integer (0 when not convertible).
    static long long ToId(const QVariant& value);

    // Rows the view may lay out at once when the model expands a whole tree.
    static constexpr int kExpandBudget = 4000;
    static constexpr int kIndexSlice = 4000; // nodes indexed per idle slice

signals:
    void check_changed();
    void text_changed(QModelIndex index, QVariant value);

private:
    struct ChangeLog;
    struct FilterIndex;

    static TreeItem* ItemOf(const QModelIndex& index);
    QModelIndex IndexFor(TreeItem* item) const;
    static int ShownCount(const TreeItem* p) { return p->m_partial ? p->m_shown.size() : p->m_children.size(); }
    static TreeItem* ShownChild(const TreeItem* p, int row);
    static int ShownRow(const TreeItem* item);
    static bool Hidden(const TreeItem* item) { return item->m_hidden; }
    void ShowAllRows();
    void ForgetShown(TreeItem* parent, TreeItem* child);
    int CheckState(const TreeItem* item) const;
    bool IsChecked(const TreeItem* item) const { return m_checked.contains(item); }
    QList<TreeItem*> CheckedInOrder() const;
    void SetMember(TreeItem* item, bool checked, ChangeLog& log);
    void ApplyCheck(TreeItem* item, int value, ChangeLog& log);
    void UpdateAncestors(TreeItem* item, ChangeLog& log);
    void FixAncestors(const QList<TreeItem*>& parents, ChangeLog& log);
    void Flush(ChangeLog& log);
    bool AnyShownChildUnchecked(const TreeItem* item) const;
    bool Matches(const TreeItem* item, const QString& key) const;
    void BuildFilterIndex();
    void StartFilterIndex();
    bool StepFilterIndex(int budget);
    void MatchKey(const QString& key);
    void ApplyShown(const QVector<quint8>& shown);
    void SortChildren(TreeItem* node);
    void ForgetSubtree(TreeItem* item);
    void ExpandWithin(int budget);
    void Changed();

    bool m_keepHorizontalScroll = false;
    bool m_checkable = false;
    QPointer<TreeViewEx> m_view; // not owned; may go before the model
    TreeItem* m_root = nullptr;
    ParentDelegate* m_delegate = nullptr;
    QList<TreeItemKey> m_savedExpanded;
    QSet<TreeItemKey> m_savedExpandedSet;
    QList<TreeItemKey> m_savedChecked;
    QSet<TreeItemKey> m_savedCheckedSet;
    TreeItemKey m_savedCurrent;
    int m_savedHScroll = 0;
    int m_savedVScroll = 0;
    TreeItem* m_toSelect = nullptr;
    TreeItem* m_hiddenCurrent = nullptr; // current row when the filter last changed
    QList<TreeItem*> m_toCheck;
    QList<TreeItem*> m_toExpand;
    QString m_filter;
    // Filter state: the pre-order index of the nodes, the matches of the last key and its folded form.
    QScopedPointer<FilterIndex> m_index;
    bool m_indexStale = true;
    QTimer m_indexTimer; // builds the index in slices when the event loop is idle
    bool m_filtered = false; // some node is hidden
    QVector<int> m_matches;
    QVector<ushort> m_matchedKey;
    bool m_matchesValid = false;
    // Checked nodes with the order in which they were checked; nodes leave it before they are deleted.
    QHash<const TreeItem*, quint64> m_checked;
    QHash<const TreeItem*, quint64> m_lastChecked; // as setData found it before its last change
    quint64 m_checkSeq = 0;
};
