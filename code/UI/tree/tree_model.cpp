#include "tree_model.h"
#include "common_log.h"
#include "tree_file_item_delegate.h"
#include "tree_item_delegate.h"
#include "tree_record_tag_delegate.h"
#include "tree_view_ex.h"
#include <QHeaderView>
#include <QScrollBar>
#include <QVarLengthArray>
#include <algorithm>

uint qHash(const TreeItemKey& key, uint seed)
{
    return qHash(key.value, seed) ^ (qHash(key.parentValue, seed) * 31u) ^ uint(key.nodeType)
           ^ (uint(key.parentType) << 7);
}

// Membership changes of one operation, repainted together when it ends.
struct TreeModel::ChangeLog
{
    QHash<TreeItem*, QPair<int, int>> rows; // parent node -> first and last changed row
    bool any = false;

    void Add(TreeItem* parent, int row)
    {
        any = true;
        auto it = rows.find(parent);
        if (it == rows.end())
            rows.insert(parent, qMakePair(row, row));
        else {
            it->first = qMin(it->first, row);
            it->second = qMax(it->second, row);
        }
    }
};

TreeModel::TreeModel(TreeViewEx* view, bool checkable, bool keepHorizontalScroll, bool showLines,
                     bool alwaysShowButtons, int delegateType, QObject* parent)
    : QAbstractItemModel(parent), m_view(view)
{
    m_root = new TreeItem(nullptr);
    switch (delegateType) {
    case 0:
    case 4:
        m_delegate = new TreeItemDelegate(checkable, keepHorizontalScroll, showLines, alwaysShowButtons, nullptr);
        break;
    case 1:
        m_delegate = new FileItemDelegate(checkable, keepHorizontalScroll, nullptr);
        break;
    case 2:
        m_delegate = new RecordTagDelegate(checkable, keepHorizontalScroll, nullptr);
        break;
    default:
        break;
    }
    if (m_view && m_delegate)
        m_view->setItemDelegate(m_delegate);
    m_checkable = checkable;
    m_keepHorizontalScroll = keepHorizontalScroll;
    if (m_view) {
        if (showLines)
            m_view->setObjectName(QStringLiteral("TreeShowLine"));
        if (keepHorizontalScroll) {
            m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
            m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            m_view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
            m_view->header()->setStretchLastSection(false);
        }
        // The tree delegate paints every row 28 pixels high; the row delegates vary by row.
        m_view->setUniformRowHeights(delegateType == 0 || delegateType == 4);
    }
    m_savedHScroll = 0;
    m_savedVScroll = 0;
}

TreeModel::~TreeModel()
{
    // The view guards its delegate pointer, and may be half destroyed here when it owns the model.
    delete m_root;
    delete m_delegate;
}

long long TreeModel::ToId(const QVariant& value)
{
    bool ok = false;
    const long long v = value.toLongLong(&ok);
    return ok ? v : 0;
}

TreeItem* TreeModel::ItemOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<TreeItem*>(index.internalPointer()) : nullptr;
}

TreeItem* TreeModel::ItemFromIndex(const QModelIndex& index)
{
    if (!index.isValid() || !qobject_cast<const TreeModel*>(index.model()))
        return nullptr;
    return static_cast<TreeItem*>(index.internalPointer());
}

QModelIndex TreeModel::IndexFor(TreeItem* item) const
{
    if (!item || item == m_root || !item->Parent())
        return QModelIndex();
    const int row = item->Row();
    if (row < 0)
        return QModelIndex();
    return createIndex(row, 0, item);
}

TreeItemKey TreeModel::KeyOf(const TreeItem* item) const
{
    TreeItemKey key;
    if (!item)
        return key;
    key.value = ToId(item->bean.value);
    key.nodeType = item->bean.nodeType;
    if (const TreeItem* p = item->Parent()) {
        key.parentValue = ToId(p->bean.value);
        key.parentType = p->bean.nodeType;
    }
    return key;
}

// Hidden rows are mirrored in the nodes: the filter writes a row's flag only while its parent is
// shown, so a hidden node hides its whole subtree whatever the flags below it say.
bool TreeModel::Hidden(const TreeItem* item) const
{
    for (const TreeItem* t = item; t && t != m_root; t = t->m_parent)
        if (t->m_hidden)
            return true;
    return false;
}

bool TreeModel::RowHidden(int row, const QModelIndex& parent) const
{
    const TreeItem* p = parent.isValid() ? ItemOf(parent) : m_root;
    const TreeItem* item = p ? p->Child(row) : nullptr;
    return item && Hidden(item);
}

void TreeModel::SetRowHidden(int row, const QModelIndex& parent, bool hide)
{
    TreeItem* p = parent.isValid() ? ItemOf(parent) : m_root;
    TreeItem* item = p ? p->Child(row) : nullptr;
    if (!item || item->m_hidden == hide)
        return;
    item->m_hidden = hide;
    if (m_view)
        m_view->setRowHidden(row, parent, hide);
}

// After a model reset the view shows every row again; so do the mirrors.
void TreeModel::ShowAllRows()
{
    QList<TreeItem*> all;
    GetAllItems(nullptr, all);
    for (TreeItem* t : qAsConst(all))
        t->m_hidden = false;
}

// ---- QAbstractItemModel ----

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return QModelIndex();
    if (parent.isValid() && parent.column() != 0)
        return QModelIndex();
    TreeItem* p = parent.isValid() ? ItemOf(parent) : m_root;
    if (!p)
        return QModelIndex();
    TreeItem* child = p->Child(row);
    if (!child)
        return QModelIndex();
    return createIndex(row, 0, child);
}

QModelIndex TreeModel::parent(const QModelIndex& index) const
{
    TreeItem* item = ItemOf(index);
    if (!item)
        return QModelIndex();
    TreeItem* p = item->Parent();
    if (!p || p == m_root)
        return QModelIndex();
    return IndexFor(p);
}

int TreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    if (!parent.isValid())
        return m_root->ChildCount();
    TreeItem* p = ItemOf(parent);
    if (!p) {
        QV_LOG(4, "pParentItem is null");
        return 0;
    }
    return p->ChildCount();
}

int TreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TreeModel::data(const QModelIndex& index, int role) const
{
    TreeItem* item = ItemOf(index);
    if (!item)
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return item->Data(index.column());
    if (role == Qt::CheckStateRole && index.column() == 0)
        return CheckState(index);
    return QVariant();
}

int TreeModel::CheckState(const QModelIndex& index) const
{
    const TreeItem* item = ItemOf(index);
    if (!item)
        return Qt::Unchecked;
    bool anyVisible = false;
    const int n = item->ChildCount();
    for (int r = 0; r < n; ++r) {
        if (RowHidden(r, index))
            continue;
        anyVisible = true;
        if (CheckState(createIndex(r, 0, item->Child(r))) == Qt::Unchecked)
            return Qt::Unchecked;
    }
    if (anyVisible)
        return Qt::Checked;
    return IsChecked(item) ? Qt::Checked : Qt::Unchecked;
}

bool TreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    m_lastChecked = m_checked;
    if (index.column() != 0)
        return true;
    if (role == Qt::EditRole) {
        emit text_changed(index, value);
    } else if (role == Qt::CheckStateRole) {
        ChangeLog log;
        ApplyCheck(index, value.toInt(), log);
        Flush(log);
        emit check_changed();
    }
    return true;
}

bool TreeModel::insertRows(int row, int count, const QModelIndex& parent)
{
    beginInsertRows(parent, row, row + count - 1);
    endInsertRows();
    return true;
}

bool TreeModel::removeRows(int row, int count, const QModelIndex& parent)
{
    TreeItem* p = ItemOf(parent);
    if (!p)
        return false;
    if (count <= 0 || row < 0 || row + count > p->ChildCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        TreeItem* child = p->Child(row);
        ForgetSubtree(child);
        p->RemoveChild(child);
    }
    endRemoveRows();
    return true;
}

Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    if (index.column() == 0 && m_checkable)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// ---- checks ----

void TreeModel::SetMember(const QModelIndex& index, bool checked, ChangeLog& log)
{
    TreeItem* item = ItemOf(index);
    if (!item || IsChecked(item) == checked)
        return;
    if (checked)
        m_checked.insert(item, ++m_checkSeq);
    else
        m_checked.remove(item);
    log.Add(item->Parent(), index.row());
}

QList<TreeItem*> TreeModel::CheckedInOrder() const
{
    QVector<QPair<quint64, TreeItem*>> v;
    v.reserve(m_checked.size());
    for (auto it = m_checked.constBegin(); it != m_checked.constEnd(); ++it)
        v.append(qMakePair(it.value(), const_cast<TreeItem*>(it.key())));
    std::sort(v.begin(), v.end());
    QList<TreeItem*> out;
    out.reserve(v.size());
    for (const auto& p : qAsConst(v))
        out.append(p.second);
    return out;
}

// The check step of one index: its own state, then its visible children that differ.
void TreeModel::ApplyCheck(const QModelIndex& index, int value, ChangeLog& log)
{
    TreeItem* item = ItemOf(index);
    if (!item || (value != Qt::Unchecked && value != Qt::Checked))
        return;
    const bool wasChecked = IsChecked(item);
    SetMember(index, value == Qt::Checked, log);
    const int n = item->ChildCount();
    for (int r = 0; r < n; ++r) {
        if (RowHidden(r, index))
            continue;
        const QModelIndex child = createIndex(r, 0, item->Child(r));
        if (CheckState(child) != value)
            ApplyCheck(child, value, log);
    }
    if (wasChecked != (value == Qt::Checked))
        UpdateAncestors(index, log);
}

void TreeModel::UpdateAncestors(const QModelIndex& index, ChangeLog& log)
{
    QModelIndex p = index.parent();
    while (p.isValid()) {
        const TreeItem* item = ItemOf(p);
        bool anyUnchecked = false;
        const int n = item->ChildCount();
        for (int r = 0; r < n && !anyUnchecked; ++r) {
            if (!RowHidden(r, p) && CheckState(createIndex(r, 0, item->Child(r))) == Qt::Unchecked)
                anyUnchecked = true;
        }
        const bool in = IsChecked(item);
        if (!anyUnchecked && !in)
            SetMember(p, true, log);
        else if (anyUnchecked && in)
            SetMember(p, false, log);
        else
            break;
        p = p.parent();
    }
}

// Brings the given parents and, where they change, their ancestors in line with their children;
// deepest first, each parent once.
void TreeModel::FixAncestors(const QList<TreeItem*>& parents, ChangeLog& log)
{
    QHash<TreeItem*, int> depth;
    auto depthOf = [this, &depth](TreeItem* it) {
        auto f = depth.constFind(it);
        if (f != depth.constEnd())
            return f.value();
        int d = 0;
        for (TreeItem* p = it; p && p != m_root; p = p->Parent())
            ++d;
        depth.insert(it, d);
        return d;
    };
    QMap<int, QSet<TreeItem*>> byDepth; // processed from the deepest level up
    for (TreeItem* p : parents)
        if (p && p != m_root)
            byDepth[-depthOf(p)].insert(p);
    while (!byDepth.isEmpty()) {
        auto level = byDepth.begin();
        const QSet<TreeItem*> items = level.value();
        byDepth.erase(level);
        for (TreeItem* item : items) {
            const QModelIndex idx = IndexFor(item);
            bool anyUnchecked = false;
            for (int r = 0; r < item->ChildCount() && !anyUnchecked; ++r) {
                if (!RowHidden(r, idx) && CheckState(createIndex(r, 0, item->Child(r))) == Qt::Unchecked)
                    anyUnchecked = true;
            }
            const bool in = IsChecked(item);
            if (anyUnchecked == in) {
                SetMember(idx, !anyUnchecked, log);
                TreeItem* up = item->Parent();
                if (up && up != m_root)
                    byDepth[-depthOf(up)].insert(up);
            }
        }
    }
}

// Repaints the changed rows and the rows above them, whose shown state follows their children.
void TreeModel::Flush(ChangeLog& log)
{
    if (!log.any)
        return;
    QSet<TreeItem*> above;
    for (auto it = log.rows.constBegin(); it != log.rows.constEnd(); ++it) {
        TreeItem* p = it.key();
        const QModelIndex parentIndex = IndexFor(p);
        emit dataChanged(index(it.value().first, 0, parentIndex), index(it.value().second, 0, parentIndex));
        for (TreeItem* a = p; a && a != m_root; a = a->Parent()) {
            if (log.rows.contains(a->Parent()) || above.contains(a))
                break;
            above.insert(a);
        }
    }
    for (TreeItem* a : qAsConst(above)) {
        const QModelIndex idx = IndexFor(a);
        emit dataChanged(idx, idx);
    }
    log.rows.clear();
    log.any = false;
}

void TreeModel::SetCheckable(bool checkable)
{
    m_checkable = checkable;
    if (m_delegate)
        m_delegate->SetCheckable(checkable);
}

void TreeModel::SetCheckedIds(const QList<long long>& ids, int typeMask, bool, const QModelIndex& parent)
{
    if (ids.isEmpty()) {
        m_checked.clear();
        beginResetModel();
        ShowAllRows();
        endResetModel();
        ExpandAfterReset(false);
        SetFilter(m_filter);
        return;
    }
    ChangeLog log;
    if (!parent.isValid()) {
        // Repaint what loses its check as well.
        const QList<TreeItem*> old = CheckedInOrder();
        for (TreeItem* t : old)
            SetMember(IndexFor(t), false, log);
    }
    const QSet<long long> wanted(ids.constBegin(), ids.constEnd());
    QList<TreeItem*> parents;
    QList<TreeItem*> stack;
    TreeItem* start = parent.isValid() ? ItemOf(parent) : m_root;
    if (!start)
        return;
    for (int i = start->ChildCount() - 1; i >= 0; --i)
        stack.append(start->Child(i));
    while (!stack.isEmpty()) {
        TreeItem* item = stack.takeLast();
        if ((item->bean.nodeType & typeMask) && wanted.contains(ToId(item->bean.value)) && !IsChecked(item)) {
            SetMember(IndexFor(item), true, log);
            parents.append(item->Parent());
        }
        for (int i = item->ChildCount() - 1; i >= 0; --i)
            stack.append(item->Child(i));
    }
    FixAncestors(parents, log);
    Flush(log);
}

void TreeModel::UncheckAll()
{
    if (m_checked.isEmpty())
        return;
    const QList<TreeItem*> copy = CheckedInOrder();
    ChangeLog log;
    for (TreeItem* t : copy)
        ApplyCheck(IndexFor(t), Qt::Unchecked, log);
    Flush(log);
    m_lastChecked.clear();
    emit check_changed();
}

void TreeModel::RestoreLastChecked()
{
    if (m_checked == m_lastChecked)
        return;
    const QHash<const TreeItem*, quint64> before = m_checked;
    m_checked = m_lastChecked;
    // The shown states change: repaint the rows whose membership changed.
    ChangeLog log;
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        if (!m_checked.contains(it.key()))
            log.Add(it.key()->Parent(), it.key()->Row());
    for (auto it = m_checked.constBegin(); it != m_checked.constEnd(); ++it)
        if (!before.contains(it.key()))
            log.Add(it.key()->Parent(), it.key()->Row());
    Flush(log);
}

// ---- building ----

void TreeModel::BeginReset(bool keepState)
{
    Clear(keepState);
    beginResetModel();
}

TreeItem* TreeModel::AddItem(const TreeItem& item, TreeItem* parent)
{
    TreeItem* p = parent ? parent : m_root;
    TreeItem* node = new TreeItem(p);
    node->SetBean(item.bean);
    node->buttons = item.buttons;
    node->activeIcons = item.activeIcons;
    node->icon = item.icon;
    node->statusIcons = item.statusIcons;
    node->highlighted = item.highlighted;
    p->AppendChild(node);

    const TreeItemKey key = KeyOf(node);
    if (m_savedExpandedSet.contains(key))
        m_toExpand.append(node);
    if (m_checkable) {
        if (m_savedCheckedSet.contains(key)) {
            m_toCheck.append(node);
        } else if (!m_savedCheckedSet.isEmpty() && p != m_root && m_savedCheckedSet.contains(KeyOf(p))) {
            m_savedChecked.append(key);
            m_savedCheckedSet.insert(key);
            m_toCheck.append(node);
        }
    } else if (key == m_savedCurrent) {
        m_toSelect = node;
    }
    return node;
}

// Drops pending references to a subtree that is about to be deleted.
void TreeModel::ForgetSubtree(TreeItem* item)
{
    if (!item)
        return;
    QList<TreeItem*> nodes;
    nodes.append(item);
    GetAllItems(item, nodes);
    const QSet<TreeItem*> gone(nodes.constBegin(), nodes.constEnd());
    auto drop = [&gone](QList<TreeItem*>& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [&gone](TreeItem* t) { return gone.contains(t); }),
                   list.end());
    };
    drop(m_toCheck);
    drop(m_toExpand);
    if (gone.contains(m_toSelect))
        m_toSelect = nullptr;
    for (TreeItem* t : qAsConst(nodes)) {
        m_checked.remove(t);
        m_lastChecked.remove(t);
    }
}

void TreeModel::RemoveItem(TreeItem* item, TreeItem* parent)
{
    TreeItem* p = parent ? parent : m_root;
    if (!item)
        return;
    ForgetSubtree(item);
    p->RemoveChild(item);
}

void TreeModel::EndReset(bool sort, bool restoreState)
{
    if (sort)
        Sort();
    endResetModel();
    if (restoreState) {
        if (m_checkable) {
            ChangeLog log;
            const QList<TreeItem*> toCheck = m_toCheck;
            for (TreeItem* node : toCheck)
                ApplyCheck(IndexFor(node), Qt::Checked, log);
            Flush(log);
        } else if (m_toSelect && m_view) {
            m_view->setCurrentIndex(IndexFor(m_toSelect));
        }
    }
    ExpandAfterReset(restoreState);
}

void TreeModel::Clear(bool keepState)
{
    if (!m_root->HasChildren())
        return;
    m_savedHScroll = 0;
    m_savedVScroll = 0;
    if (keepState) {
        if (m_checkable) {
            SetFilter(QString());
            m_savedChecked.clear();
            m_savedCheckedSet.clear();
            for (const TreeItem* t : CheckedInOrder()) {
                const TreeItemKey key = KeyOf(t);
                m_savedChecked.append(key);
                m_savedCheckedSet.insert(key);
            }
        } else {
            m_savedCurrent = TreeItemKey();
            if (TreeItem* cur = GetCurrentItem())
                m_savedCurrent = KeyOf(cur);
        }
        m_savedExpanded.clear();
        m_savedExpandedSet.clear();
        QList<TreeItem*> all;
        GetAllItems(nullptr, all);
        for (TreeItem* t : qAsConst(all)) {
            if (t->expanded) {
                const TreeItemKey key = KeyOf(t);
                m_savedExpanded.append(key);
                m_savedExpandedSet.insert(key);
            }
        }
        if (m_view) {
            m_savedVScroll = m_view->verticalScrollBar()->value();
            if (m_keepHorizontalScroll)
                m_savedHScroll = m_view->horizontalScrollBar()->value();
        }
    }
    beginRemoveRows(QModelIndex(), 0, m_root->ChildCount() - 1);
    qDeleteAll(m_root->m_children);
    m_root->m_children.clear();
    endRemoveRows();
    m_checked.clear();
    m_lastChecked.clear(); // its nodes are gone
    m_toSelect = nullptr;
    m_toCheck.clear();
    m_toExpand.clear();
}

void TreeModel::ResetView()
{
    beginResetModel();
    ShowAllRows();
    endResetModel();
    ExpandAfterReset(false);
}

void TreeModel::ExpandAfterReset(bool restoreState)
{
    if (!m_view)
        return;
    m_view->ScheduleLayout(); // expansions below are then only recorded
    if (restoreState) {
        if (m_toExpand.isEmpty()) {
            for (int r = 0; r < m_root->ChildCount(); ++r)
                m_view->expand(index(r, 0));
        } else {
            for (TreeItem* node : qAsConst(m_toExpand))
                m_view->expand(IndexFor(node));
        }
        m_view->DoItemsLayout(); // the scroll range must be known before the position is set
        m_view->verticalScrollBar()->setValue(m_savedVScroll);
    } else if (m_view->IsExpandAll()) {
        ExpandWithin(kExpandBudget);
    } else {
        for (int r = 0; r < m_root->ChildCount(); ++r)
            m_view->expand(index(r, 0));
    }
    if (m_keepHorizontalScroll) {
        m_view->DoItemsLayout();
        m_view->horizontalScrollBar()->setValue(m_savedHScroll);
    }
}

// Expands level by level while the shown rows stay within budget; a small tree ends fully expanded.
void TreeModel::ExpandWithin(int budget)
{
    if (!m_view)
        return;
    m_view->ScheduleLayout();
    int shown = 0;
    QList<QModelIndex> queue;
    for (int r = 0; r < m_root->ChildCount(); ++r) {
        if (RowHidden(r, QModelIndex()))
            continue;
        ++shown;
        if (m_root->Child(r)->HasChildren())
            queue.append(index(r, 0));
    }
    for (int q = 0; q < queue.size(); ++q) {
        const QModelIndex idx = queue.at(q);
        const TreeItem* item = ItemOf(idx);
        int visible = 0;
        const int n = item->ChildCount();
        for (int r = 0; r < n; ++r)
            if (!RowHidden(r, idx))
                ++visible;
        if (shown + visible > budget)
            break;
        shown += visible;
        m_view->expand(idx);
        for (int r = 0; r < n; ++r)
            if (item->Child(r)->HasChildren() && !RowHidden(r, idx))
                queue.append(createIndex(r, 0, item->Child(r)));
    }
}

void TreeModel::Sort()
{
    SortChildren(m_root);
}

namespace {
// Group of a node type: its bit for single bits up to 0x10000000, after all of them otherwise.
int typeGroup(int nodeType)
{
    const unsigned t = unsigned(nodeType);
    if (t != 0 && (t & (t - 1)) == 0 && t <= 0x10000000u)
        return __builtin_ctz(t);
    return 29;
}
} // namespace

void TreeModel::SortChildren(TreeItem* node)
{
    QList<TreeItem*>& ch = node->m_children;
    if (ch.size() > 1) {
        PinyinManager* pm = PinyinManager::GetInstance();
        const bool byValue = node->bean.nodeType == TREE_NODE_DEVICE;
        std::stable_sort(ch.begin(), ch.end(), [pm, byValue](const TreeItem* a, const TreeItem* b) {
            const int ga = typeGroup(a->bean.nodeType);
            const int gb = typeGroup(b->bean.nodeType);
            if (ga != gb)
                return ga < gb;
            if (ga == 29)
                return false;
            if (byValue && a->bean.sortValue != b->bean.sortValue)
                return a->bean.sortValue < b->bean.sortValue;
            return pm->Compare(a->bean.pinyin, b->bean.pinyin) < 0;
        });
    }
    for (int i = 0; i < ch.size(); ++i) {
        ch.at(i)->m_row = i;
        SortChildren(ch.at(i));
    }
}

// ---- queries ----

void TreeModel::GetAllItems(TreeItem* parent, QList<TreeItem*>& out) const
{
    const TreeItem* p = parent ? parent : m_root;
    for (TreeItem* child : p->m_children) {
        out.append(child);
        GetAllItems(child, out);
    }
}

QModelIndex TreeModel::IndexOfItem(TreeItem* item, const QModelIndex& parent) const
{
    if (!item)
        return QModelIndex();
    const TreeItem* p = parent.isValid() ? ItemOf(parent) : m_root;
    if (!p)
        return QModelIndex();
    QList<const TreeItem*> stack;
    for (int i = p->ChildCount() - 1; i >= 0; --i)
        stack.append(p->Child(i));
    while (!stack.isEmpty()) {
        const TreeItem* t = stack.takeLast();
        if (t == item)
            return IndexFor(item);
        for (int i = t->ChildCount() - 1; i >= 0; --i)
            stack.append(t->Child(i));
    }
    return QModelIndex();
}

TreeItem* TreeModel::GetCurrentItem() const
{
    return m_view ? ItemOf(m_view->currentIndex()) : nullptr;
}

QVariant TreeModel::GetCurrentId() const
{
    const TreeItem* item = GetCurrentItem();
    return item ? item->bean.value : QVariant(int(-1));
}

void TreeModel::GetCheckedIds(QList<long long>& ids, int typeMask, bool treeOrder, bool unique) const
{
    ids.clear();
    QList<TreeItemKey> keys;
    for (const TreeItem* item : CheckedInOrder()) {
        if (item->bean.nodeType & typeMask)
            keys.append(KeyOf(item));
    }
    if (treeOrder && !keys.isEmpty()) {
        const QSet<TreeItemKey> wanted(keys.constBegin(), keys.constEnd());
        keys.clear();
        QList<TreeItem*> all;
        GetAllItems(nullptr, all);
        for (const TreeItem* t : qAsConst(all)) {
            if (!(t->bean.nodeType & typeMask) && !wanted.isEmpty()) {
                // Only nodes of the wanted kinds can carry a wanted key.
                continue;
            }
            const TreeItemKey k = KeyOf(t);
            if (wanted.contains(k))
                keys.append(k);
        }
    }
    QSet<long long> seen;
    for (const TreeItemKey& k : qAsConst(keys)) {
        if (unique) {
            if (seen.contains(k.value))
                continue;
            seen.insert(k.value);
        }
        ids.append(k.value);
    }
}

void TreeModel::GetCheckedItems(QList<TreeItem*>& items, int nodeType) const
{
    items.clear();
    for (TreeItem* item : CheckedInOrder()) {
        if (item->bean.nodeType == nodeType)
            items.append(item);
    }
}

void TreeModel::GetVisibleIds(int nodeType, QList<long long>& ids, const QModelIndex& parent) const
{
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& idx) {
        const TreeItem* item = ItemOf(idx);
        for (int r = 0; r < item->ChildCount(); ++r) {
            TreeItem* child = item->Child(r);
            const QModelIndex c = createIndex(r, 0, child);
            if (child->bean.nodeType == nodeType && !RowHidden(r, idx))
                ids.append(ToId(child->bean.value));
            walk(c);
        }
    };
    if (parent.isValid()) {
        if (ItemOf(parent))
            walk(parent);
        return;
    }
    for (int r = 0; r < m_root->ChildCount(); ++r)
        walk(index(r, 0));
}

// ---- view ----

namespace {
// Case folding of every UTF-16 code unit, as QString's case-insensitive search folds them.
const ushort* foldTable()
{
    static const QVector<ushort> table = [] {
        QVector<ushort> t(0x10000);
        for (int c = 0; c < 0x10000; ++c)
            t[c] = QChar::isSurrogate(uint(c)) ? ushort(c) : QChar(ushort(c)).toCaseFolded().unicode();
        return t;
    }();
    return table.constData();
}

bool hasSurrogate(const QString& s)
{
    for (const QChar c : s)
        if (c.isSurrogate())
            return true;
    return false;
}
} // namespace

// QString::contains(key, Qt::CaseInsensitive), by table for texts of the basic plane.
bool TreeModel::Matches(const TreeItem* item, const QString& key) const
{
    const QString& text = item->bean.text;
    const int n = text.size(), m = key.size();
    if (m == 0)
        return true;
    if (m > n)
        return false;
    if (hasSurrogate(key) || hasSurrogate(text))
        return text.contains(key, Qt::CaseInsensitive);
    const ushort* fold = foldTable();
    const ushort* h = reinterpret_cast<const ushort*>(text.constData());
    const ushort* k = reinterpret_cast<const ushort*>(key.constData());
    const ushort k0 = fold[k[0]];
    for (int i = 0; i + m <= n; ++i) {
        if (fold[h[i]] != k0)
            continue;
        int j = 1;
        while (j < m && fold[h[i + j]] == fold[k[j]])
            ++j;
        if (j == m)
            return true;
    }
    return false;
}

void TreeModel::SetFilter(const QString& key)
{
    m_filter = key;
    for (int r = 0; r < m_root->ChildCount(); ++r) {
        TreeItem* item = m_root->Child(r);
        const QModelIndex idx = createIndex(r, 0, item);
        if (Matches(item, key)) {
            SetRowHidden(r, QModelIndex(), false);
            FilterChildren(idx, key, true);
        } else {
            SetRowHidden(r, QModelIndex(), !FilterChildren(idx, key, false));
        }
    }
    if (!key.isEmpty())
        ExpandWithin(kExpandBudget);
}

// Shows and hides the children of a shown row; answers whether some child is shown. The flags of
// the children of a row that ends up hidden are left as they are: the row hides them.
bool TreeModel::FilterChildren(const QModelIndex& parent, const QString& key, bool showAll)
{
    TreeItem* item = ItemOf(parent);
    const int n = item->ChildCount();
    bool any = false;
    if (showAll) {
        for (int r = 0; r < n; ++r) {
            SetRowHidden(r, parent, false);
            FilterChildren(createIndex(r, 0, item->Child(r)), key, true);
        }
        any = n > 0;
    } else {
        QVarLengthArray<bool, 64> shown(n);
        for (int r = 0; r < n; ++r) {
            TreeItem* child = item->Child(r);
            const QModelIndex c = createIndex(r, 0, child);
            if (Matches(child, key)) {
                FilterChildren(c, key, true);
                shown[r] = true;
            } else {
                shown[r] = FilterChildren(c, key, false);
            }
            any |= shown[r];
        }
        if (any)
            for (int r = 0; r < n; ++r)
                SetRowHidden(r, parent, !shown[r]);
    }
    if (key.isEmpty() && n > 0 && IsChecked(item)) {
        // Checks earned while the filter hid unchecked children are dropped.
        for (int r = 0; r < n; ++r) {
            if (!RowHidden(r, parent) && CheckState(createIndex(r, 0, item->Child(r))) == Qt::Unchecked) {
                ChangeLog log;
                SetMember(parent, false, log);
                break;
            }
        }
    }
    return any;
}

void TreeModel::SelectItem(const QVariant& id, int nodeType, const QModelIndex& parent)
{
    if (!m_view)
        return;
    const TreeItem* start = parent.isValid() ? ItemOf(parent) : m_root;
    if (!start)
        return;
    QList<TreeItem*> stack;
    for (int i = start->ChildCount() - 1; i >= 0; --i)
        stack.append(start->Child(i));
    while (!stack.isEmpty()) {
        TreeItem* t = stack.takeLast();
        if (t->bean.value == id && (nodeType == TREE_NODE_ANY || t->bean.nodeType == nodeType)) {
            const QModelIndex idx = IndexFor(t);
            m_view->setCurrentIndex(idx);
            m_view->scrollTo(idx, QAbstractItemView::EnsureVisible);
            return;
        }
        for (int i = t->ChildCount() - 1; i >= 0; --i)
            stack.append(t->Child(i));
    }
}

TreeViewEx* TreeModel::View() const
{
    return m_view.data();
}
