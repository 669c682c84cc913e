/*
 * Tree model over TreeItem nodes, with three concerns. Building runs BeginReset, then AddItem,
 * then EndReset, and restores expansion, checks, selection and scroll by node keys. Checks are
 * held as a set of members stamped with a sequence number; a node's shown check state follows its
 * unhidden children. Filtering hides rows inside the model, using a pre-order FilterIndex of
 * case-folded texts that is built in timer slices while the event loop is idle. Every structural
 * change calls Changed, which makes the index stale. Check changes are gathered in a ChangeLog and
 * repainted once by Flush.
 */
#include "tree_model.h"
#include "common_log.h"
#include "tree_file_item_delegate.h"
#include "tree_item_delegate.h"
#include "tree_record_tag_delegate.h"
#include "tree_view_ex.h"
#include <QHeaderView>
#include <QScrollBar>
#include <climits>
#include <QVarLengthArray>
#include <algorithm>

// Mixes the node's id and type with its parent's id and type, so keys that differ only in parent
// usually hash apart; equality still decides.
uint qHash(const TreeItemKey& key, uint seed)
{
    return qHash(key.value, seed) ^ (qHash(key.parentValue, seed) * 31u) ^ uint(key.nodeType)
           ^ (uint(key.parentType) << 7);
}

// Every node in pre-order with its parent, the end of its subtree and its text case-folded,
// so that a keystroke scans contiguous memory instead of the nodes.
struct TreeModel::FilterIndex
{
    QVector<TreeItem*> nodes;
    QVector<int> parent;   // position of the parent, -1 at the top
    QVector<int> end;      // one past the last position of the subtree
    QVector<int> textAt;   // start of each text in `text`, one more entry at the end
    QVector<ushort> text;  // folded texts one after another
    QVector<int> special;  // positions whose text has surrogates: matched by QString
    QVector<int> inner;    // positions of the nodes with children, in order
    // The shown state the nodes were last given by position; empty while the nodes may hold
    // another (after a build or a reset), so the next filter writes every node.
    QVector<quint8> shown;
    // The folded keys typed since the last full scan, each extending the one before, with their
    // matches: a key erased back to one of them needs no scan, a key extending one tests its matches.
    struct Typed
    {
        QVector<ushort> key;
        QVector<int> matches;
    };
    QVector<Typed> typed;
    // A build in progress: the path from the root to the node whose children come next.
    struct Frame
    {
        const TreeItem* item;
        int at;   // its position, -1 for the root
        int next; // its next child to visit
    };
    QVector<Frame> path;
};

// Membership changes of one operation, repainted together when it ends.
struct TreeModel::ChangeLog
{
    QHash<TreeItem*, QPair<int, int>> rows; // parent node -> first and last changed row
    bool any = false;

    // Keeps one row range per parent and widens it with each added row: rows 5, 2 and 7 under one
    // parent give 2..7, so the rows in between are repainted as well.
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
    // Types 0 and 4 get the tree delegate, 1 the file delegate and 2 the record tag delegate; any
    // other type leaves the model without a delegate. keepHorizontalScroll is passed on as the
    // delegate's size flag.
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
    m_indexTimer.setInterval(0);
    // The zero-interval timer runs one slice of the index build per pass of the event loop. It
    // stops itself once the build is complete or the tree has changed.
    connect(&m_indexTimer, &QTimer::timeout, this, [this] {
        if (!m_indexStale && m_index && !m_index->path.isEmpty())
            StepFilterIndex(kIndexSlice);
        else
            m_indexTimer.stop();
    });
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
    // A value that does not convert to a 64-bit integer maps to 0, so all such nodes share id 0.
    const long long v = value.toLongLong(&ok);
    return ok ? v : 0;
}

TreeItem* TreeModel::ItemOf(const QModelIndex& index)
{
    // ItemOf assumes the index belongs to this model. ItemFromIndex checks the model type first
    // and is the one the delegates use.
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
    // The root, detached nodes and hidden nodes get no index; the row is the position among the
    // parent's shown children, not among all children.
    if (!item || item == m_root || !item->Parent() || Hidden(item))
        return QModelIndex();
    const int row = ShownRow(item);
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
    // Top-level nodes take the root's default bean as parent, so their key has parent id 0 and
    // parent type TREE_NODE_ANY.
    if (const TreeItem* p = item->Parent()) {
        key.parentValue = ToId(p->bean.value);
        key.parentType = p->bean.nodeType;
    }
    return key;
}

TreeItem* TreeModel::ShownChild(const TreeItem* p, int row)
{
    // While the parent hides some children, the row indexes m_shown; otherwise every child is
    // shown and the plain list serves.
    if (p->m_partial)
        return row >= 0 && row < p->m_shown.size() ? p->m_shown.at(row) : nullptr;
    return p->Child(row);
}

int TreeModel::ShownRow(const TreeItem* item)
{
    const TreeItem* p = item->m_parent;
    if (!p || !p->m_partial)
        return item->Row();
    const QVector<TreeItem*>& s = p->m_shown;
    const int hint = item->m_shownRow;
    // The same hint check as TreeItem::Row, applied to the parent's shown list.
    if (hint >= 0 && hint < s.size() && s.at(hint) == item)
        return hint;
    item->m_shownRow = s.indexOf(const_cast<TreeItem*>(item));
    return item->m_shownRow;
}

// After a model reset the view shows every row again; so does the model.
void TreeModel::ShowAllRows()
{
    // Clears the hidden state of every node. The index's shown record is emptied so the next
    // filter writes every node instead of comparing against stale state.
    QList<TreeItem*> all;
    GetAllItems(nullptr, all);
    for (TreeItem* t : qAsConst(all)) {
        t->m_hidden = false;
        t->m_partial = false;
        t->m_shown.clear();
    }
    m_root->m_partial = false;
    m_root->m_shown.clear();
    m_filtered = false;
    m_matchesValid = false;
    m_hiddenCurrent = nullptr;
    if (m_index)
        m_index->shown.clear();
}

// A child leaves its parent: it leaves the parent's shown children as well.
void TreeModel::ForgetShown(TreeItem* parent, TreeItem* child)
{
    // Keeps m_shown free of the removed child, then marks the index stale, since the index holds
    // the child's pointer.
    if (parent->m_partial)
        parent->m_shown.removeOne(child);
    Changed();
}

// ---- QAbstractItemModel ----

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // Only column 0 exists, and rows resolve through the shown children.
    if (column != 0 || row < 0)
        return QModelIndex();
    if (parent.isValid() && parent.column() != 0)
        return QModelIndex();
    TreeItem* p = parent.isValid() ? ItemOf(parent) : m_root;
    if (!p)
        return QModelIndex();
    TreeItem* child = ShownChild(p, row);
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
    // A hidden parent gives an invalid index here through IndexFor.
    return IndexFor(p);
}

int TreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    if (!parent.isValid())
        return ShownCount(m_root);
    TreeItem* p = ItemOf(parent);
    if (!p) {
        QV_LOG(4, "pParentItem is null");
        return 0;
    }
    return ShownCount(p);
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
    // Display and edit both return the bean text; the column is ignored.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return item->Data(index.column());
    if (role == Qt::CheckStateRole && index.column() == 0)
        return CheckState(item);
    return QVariant();
}

// A node with shown children is checked when all of them are; otherwise by its own membership.
int TreeModel::CheckState(const TreeItem* item) const
{
    if (!item)
        return Qt::Unchecked;
    // Recurses over the unhidden children. For a parent with checked leaves A and B and a hidden
    // unchecked C, the result is Checked. Only leaves, and nodes whose children are all hidden,
    // use their own membership. The state is recomputed on every call by walking the subtree.
    bool anyVisible = false;
    for (const TreeItem* child : item->m_children) {
        if (Hidden(child))
            continue;
        anyVisible = true;
        if (CheckState(child) == Qt::Unchecked)
            return Qt::Unchecked;
    }
    if (anyVisible)
        return Qt::Checked;
    return IsChecked(item) ? Qt::Checked : Qt::Unchecked;
}

bool TreeModel::AnyShownChildUnchecked(const TreeItem* item) const
{
    for (const TreeItem* child : item->m_children)
        if (!Hidden(child) && CheckState(child) == Qt::Unchecked)
            return true;
    return false;
}

bool TreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The checks are copied before any change, on every call, so RestoreLastChecked can undo the
    // edit.
    m_lastChecked = m_checked;
    if (index.column() != 0)
        return true;
    if (role == Qt::EditRole) {
        emit text_changed(index, value);
    } else if (role == Qt::CheckStateRole) {
        ChangeLog log;
        // The whole cascade is gathered in one log and repainted once before check_changed is
        // emitted.
        ApplyCheck(ItemOf(index), value.toInt(), log);
        Flush(log);
        emit check_changed();
    }
    return true;
}

bool TreeModel::insertRows(int row, int count, const QModelIndex& parent)
{
    // Only notifies views; no nodes are added here, since AddItem does that.
    beginInsertRows(parent, row, row + count - 1);
    endInsertRows();
    return true;
}

bool TreeModel::removeRows(int row, int count, const QModelIndex& parent)
{
    TreeItem* p = ItemOf(parent);
    if (!p)
        return false;
    // An invalid parent gives no item, so top-level rows cannot be removed through this call.
    if (count <= 0 || row < 0 || row + count > ShownCount(p))
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        // The same row is read on each pass because each removal moves the later shown children up
        // by one.
        TreeItem* child = ShownChild(p, row);
        // The subtree's pending references and check memberships are dropped before the nodes are
        // deleted.
        ForgetSubtree(child);
        ForgetShown(p, child);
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

void TreeModel::SetMember(TreeItem* item, bool checked, ChangeLog& log)
{
    // The root and nodes already in the wanted state are left alone. Checking stamps a fresh
    // sequence number, so CheckedInOrder returns nodes in the order they were checked.
    if (!item || item == m_root || IsChecked(item) == checked)
        return;
    if (checked)
        m_checked.insert(item, ++m_checkSeq);
    else
        m_checked.remove(item);
    // A hidden row has no view row to repaint.
    if (!Hidden(item))
        log.Add(item->Parent(), ShownRow(item));
}

QList<TreeItem*> TreeModel::CheckedInOrder() const
{
    QVector<QPair<quint64, TreeItem*>> v;
    v.reserve(m_checked.size());
    for (auto it = m_checked.constBegin(); it != m_checked.constEnd(); ++it)
        v.append(qMakePair(it.value(), const_cast<TreeItem*>(it.key())));
    // Sorting the pairs orders them by sequence number; the numbers are unique, so the pointer
    // never decides the order.
    std::sort(v.begin(), v.end());
    QList<TreeItem*> out;
    out.reserve(v.size());
    for (const auto& p : qAsConst(v))
        out.append(p.second);
    return out;
}

// The check step of one node: its own state, then its shown children that differ.
void TreeModel::ApplyCheck(TreeItem* item, int value, ChangeLog& log)
{
    // Values other than Checked and Unchecked, such as PartiallyChecked, are ignored.
    if (!item || item == m_root || (value != Qt::Unchecked && value != Qt::Checked))
        return;
    const bool wasChecked = IsChecked(item);
    SetMember(item, value == Qt::Checked, log);
    // Children already showing the wanted state are skipped, which also skips whole subtrees that
    // already match; hidden children keep their state.
    for (TreeItem* child : qAsConst(item->m_children)) {
        if (!Hidden(child) && CheckState(child) != value)
            ApplyCheck(child, value, log);
    }
    // Ancestors are recomputed only when this node's own membership flipped. For example, parent P
    // has leaves A (checked) and B: checking B flips it, P has no unchecked shown child left, and
    // P joins.
    if (wasChecked != (value == Qt::Checked))
        UpdateAncestors(item, log);
}

void TreeModel::UpdateAncestors(TreeItem* item, ChangeLog& log)
{
    // Walks upward and stops at the first ancestor whose membership already agrees with its shown
    // children.
    for (TreeItem* p = item->Parent(); p && p != m_root; p = p->Parent()) {
        const bool anyUnchecked = AnyShownChildUnchecked(p);
        const bool in = IsChecked(p);
        if (!anyUnchecked && !in)
            SetMember(p, true, log);
        else if (anyUnchecked && in)
            SetMember(p, false, log);
        else
            break;
    }
}

// Brings the given parents and, where they change, their ancestors in line with their children;
// deepest first, each parent once.
void TreeModel::FixAncestors(const QList<TreeItem*>& parents, ChangeLog& log)
{
    // Depths are cached per node, so each chain to the root is walked once per call.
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
    // The negated depth is the key, so the QMap's first entry is the deepest level: parents at
    // depths 3 and 1 get keys -3 and -1, and -3 is handled first.
    QMap<int, QSet<TreeItem*>> byDepth; // processed from the deepest level up
    for (TreeItem* p : parents)
        if (p && p != m_root)
            byDepth[-depthOf(p)].insert(p);
    while (!byDepth.isEmpty()) {
        auto level = byDepth.begin();
        const QSet<TreeItem*> items = level.value();
        byDepth.erase(level);
        for (TreeItem* item : items) {
            const bool anyUnchecked = AnyShownChildUnchecked(item);
            const bool in = IsChecked(item);
            // Membership disagrees with the children exactly when it equals anyUnchecked: a member
            // with an unchecked child, or a non-member with none. Only then does the node change
            // and queue its parent one level up.
            if (anyUnchecked == in) {
                SetMember(item, !anyUnchecked, log);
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
        // Rows under a hidden parent are not on screen.
        if (p != m_root && Hidden(p))
            continue;
        const QModelIndex parentIndex = IndexFor(p);
        emit dataChanged(index(it.value().first, 0, parentIndex), index(it.value().second, 0, parentIndex));
        // Ancestors of each changed parent are collected once for repainting, because their
        // computed state can change. The walk stops at a node already collected or one whose own
        // parent has a logged range.
        for (TreeItem* a = p; a && a != m_root; a = a->Parent()) {
            if (log.rows.contains(a->Parent()) || above.contains(a))
                break;
            above.insert(a);
        }
    }
    for (TreeItem* a : qAsConst(above)) {
        const QModelIndex idx = IndexFor(a);
        if (idx.isValid())
            emit dataChanged(idx, idx);
    }
    // Emptying the log lets the caller reuse it.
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
    // An empty list clears every check and resets the model so every row shows, then applies the
    // current filter again.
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
    // For the whole tree, the old checks are removed first; with a parent given, the existing
    // checks stay and the new ones are added.
    if (!parent.isValid()) {
        // Repaint what loses its check as well.
        const QList<TreeItem*> old = CheckedInOrder();
        for (TreeItem* t : old)
            SetMember(t, false, log);
    }
    const QSet<long long> wanted(ids.constBegin(), ids.constEnd());
    QList<TreeItem*> parents;
    QList<TreeItem*> stack;
    TreeItem* start = parent.isValid() ? ItemOf(parent) : m_root;
    if (!start)
        return;
    // Children are pushed in reverse so that popping from the end visits them in pre-order. The
    // walk covers hidden nodes as well.
    for (int i = start->ChildCount() - 1; i >= 0; --i)
        stack.append(start->Child(i));
    while (!stack.isEmpty()) {
        TreeItem* item = stack.takeLast();
        // typeMask is tested bitwise, so TREE_NODE_CHANNEL | TREE_NODE_DEVICE matches both kinds.
        if ((item->bean.nodeType & typeMask) && wanted.contains(ToId(item->bean.value)) && !IsChecked(item)) {
            SetMember(item, true, log);
            // Parents can repeat or be the root; FixAncestors skips the root and takes each node
            // once per level.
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
    // Iterates over a copy, because ApplyCheck changes m_checked.
    const QList<TreeItem*> copy = CheckedInOrder();
    ChangeLog log;
    for (TreeItem* t : copy)
        ApplyCheck(t, Qt::Unchecked, log);
    Flush(log);
    // Clearing the undo copy leaves RestoreLastChecked nothing to bring back.
    m_lastChecked.clear();
    emit check_changed();
}

void TreeModel::RestoreLastChecked()
{
    // Returns to the copy setData saved, repainting only the rows whose membership differs.
    if (m_checked == m_lastChecked)
        return;
    const QHash<const TreeItem*, quint64> before = m_checked;
    m_checked = m_lastChecked;
    // The shown states change: repaint the rows whose membership changed.
    ChangeLog log;
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        if (!m_checked.contains(it.key()) && !Hidden(it.key()))
            log.Add(it.key()->Parent(), ShownRow(it.key()));
    for (auto it = m_checked.constBegin(); it != m_checked.constEnd(); ++it)
        if (!before.contains(it.key()) && !Hidden(it.key()))
            log.Add(it.key()->Parent(), ShownRow(it.key()));
    Flush(log);
}

// ---- building ----

void TreeModel::BeginReset(bool keepState)
{
    // Clear emits its own row removal, so it runs before the reset begins.
    Clear(keepState);
    beginResetModel();
    ShowAllRows();
}

TreeItem* TreeModel::AddItem(const TreeItem& item, TreeItem* parent)
{
    TreeItem* p = parent ? parent : m_root;
    TreeItem* node = new TreeItem(p);
    node->bean = item.bean; // the sort fills missing pinyin
    if (p->m_partial)
        p->m_shown.append(node); // shown until the next filter
    // The new node makes the filter index stale.
    Changed();
    node->buttons = item.buttons;
    node->activeIcons = item.activeIcons;
    node->icon = item.icon;
    node->statusIcons = item.statusIcons;
    node->highlighted = item.highlighted;
    p->AppendChild(node);
    // When nothing was saved, no key is computed.
    if (m_savedExpandedSet.isEmpty() && m_savedCheckedSet.isEmpty() && m_savedCurrent == TreeItemKey())
        return node;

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
    // The set covers the node itself and every descendant.
    const QSet<TreeItem*> gone(nodes.constBegin(), nodes.constEnd());
    auto drop = [&gone](QList<TreeItem*>& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [&gone](TreeItem* t) { return gone.contains(t); }),
                   list.end());
    };
    drop(m_toCheck);
    drop(m_toExpand);
    if (gone.contains(m_toSelect))
        m_toSelect = nullptr;
    if (gone.contains(m_hiddenCurrent))
        m_hiddenCurrent = nullptr;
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
    // Pending references go first, then the node leaves the parent's shown list, then RemoveChild
    // deletes the subtree. No row signals are emitted here.
    ForgetSubtree(item);
    ForgetShown(p, item);
    p->RemoveChild(item);
}

void TreeModel::EndReset(bool sort, bool restoreState)
{
    // Sorting happens before endResetModel, so views see the final order in a single reset.
    if (sort)
        Sort();
    endResetModel();
    if (restoreState) {
        if (m_checkable) {
            ChangeLog log;
            const QList<TreeItem*> toCheck = m_toCheck;
            // The checks are applied after the reset ends, so the repaint of each row reaches the
            // view.
            for (TreeItem* node : toCheck)
                ApplyCheck(node, Qt::Checked, log);
            Flush(log);
        } else if (m_toSelect && m_view) {
            m_view->setCurrentIndex(IndexFor(m_toSelect));
        }
    }
    ExpandAfterReset(restoreState);
    // The filter index is made while the event loop is idle, a slice at a time, not on the first key.
    if (m_indexStale) {
        StartFilterIndex();
        m_indexTimer.start();
    }
}

bool TreeModel::FilterIndexReady() const
{
    // Ready means built for the current tree and not in the middle of a build, which is when path
    // is empty.
    return !m_indexStale && m_index && m_index->path.isEmpty();
}

void TreeModel::Clear(bool keepState)
{
    // An empty tree returns before the scroll values and saved state are touched.
    if (!m_root->HasChildren())
        return;
    m_savedHScroll = 0;
    m_savedVScroll = 0;
    if (!keepState) {
        // Nothing is restored after this reset: the nodes need not be compared with saved state.
        m_savedExpanded.clear();
        m_savedExpandedSet.clear();
        m_savedChecked.clear();
        m_savedCheckedSet.clear();
        m_savedCurrent = TreeItemKey();
    }
    if (keepState) {
        if (m_checkable) {
            // Clearing the filter first drops checks that held only while children were hidden, so
            // those are not saved.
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
        // Expansion is saved for every node, hidden ones included.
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
    // The removal covers only the shown top-level rows, the only ones the view knows.
    const int shown = ShownCount(m_root);
    if (shown > 0)
        beginRemoveRows(QModelIndex(), 0, shown - 1);
    qDeleteAll(m_root->m_children);
    m_root->m_children.clear();
    m_root->m_partial = false;
    m_root->m_shown.clear();
    m_filtered = false;
    m_matchesValid = false;
    Changed();
    if (shown > 0)
        endRemoveRows();
    // Both check sets hold pointers to the deleted nodes.
    m_checked.clear();
    m_lastChecked.clear(); // its nodes are gone
    m_toSelect = nullptr;
    m_hiddenCurrent = nullptr;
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
        // When no saved expansion matched, the top-level rows are expanded by default.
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
        // Expand-all views expand only as far as kExpandBudget rows allow.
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
    // Starts from the count of top-level rows and expands breadth first. With a budget of 100 and
    // 10 top rows, a first node with 95 shown children would make 105, so expansion stops there
    // even if later nodes would fit.
    int shown = ShownCount(m_root);
    QList<TreeItem*> queue;
    for (int r = 0; r < ShownCount(m_root); ++r)
        if (ShownChild(m_root, r)->HasChildren())
            queue.append(ShownChild(m_root, r));
    for (int q = 0; q < queue.size(); ++q) {
        TreeItem* item = queue.at(q);
        const int visible = ShownCount(item);
        if (shown + visible > budget)
            break;
        shown += visible;
        m_view->expand(IndexFor(item));
        for (int r = 0; r < visible; ++r)
            if (ShownChild(item, r)->HasChildren())
                queue.append(ShownChild(item, r));
    }
}

void TreeModel::Sort()
{
    // Sort keys are made here, for the nodes whose builder left them out.
    PinyinManager* pm = PinyinManager::GetInstance();
    QList<TreeItem*> all;
    GetAllItems(nullptr, all);
    for (TreeItem* t : qAsConst(all))
        if (t->bean.pinyin.isEmpty() && !t->bean.text.isEmpty())
            pm->GetPinyin(t->bean.text, t->bean.pinyin);
    SortChildren(m_root);
    Changed();
}

namespace {
// Group of a node type: its bit for single bits up to 0x10000000, after all of them otherwise.
int typeGroup(int nodeType)
{
    // TREE_NODE_CHANNEL (0x8) gives group 3 and TREE_NODE_ANY (0x10000000) gives 28; zero and
    // values with several bits set give 29. __builtin_ctz is a GCC and Clang builtin.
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
        // Under a device, children of one group are ordered by sortValue before pinyin.
        const bool byValue = node->bean.nodeType == TREE_NODE_DEVICE;
        std::stable_sort(ch.begin(), ch.end(), [pm, byValue](const TreeItem* a, const TreeItem* b) {
            const int ga = typeGroup(a->bean.nodeType);
            const int gb = typeGroup(b->bean.nodeType);
            if (ga != gb)
                return ga < gb;
            // Nodes in group 29 compare equal, so stable_sort keeps them in insertion order.
            if (ga == 29)
                return false;
            if (byValue && a->bean.sortValue != b->bean.sortValue)
                return a->bean.sortValue < b->bean.sortValue;
            return pm->Compare(a->bean.pinyin, b->bean.pinyin) < 0;
        });
    }
    for (int i = 0; i < ch.size(); ++i) {
        // The row hints are rewritten to match the new order.
        ch.at(i)->m_row = i;
        SortChildren(ch.at(i));
    }
}

// ---- queries ----

void TreeModel::GetAllItems(TreeItem* parent, QList<TreeItem*>& out) const
{
    // Pre-order, without the parent itself, hidden nodes included.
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
    // Searches only the parent's subtree; a node found there that is hidden still gives an invalid
    // index.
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
    // treeOrder reorders the checked keys by a pre-order walk of the tree; without it they come in
    // check order. A key that several nodes share is appended once for each of them.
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
        // unique keeps the first of repeated ids, so the same id checked under two parents is
        // returned once.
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
        // Matches the type exactly, unlike the mask test in GetCheckedIds.
        if (item->bean.nodeType == nodeType)
            items.append(item);
    }
}

void TreeModel::GetVisibleIds(int nodeType, QList<long long>& ids, const QModelIndex& parent) const
{
    std::function<void(const TreeItem*)> walk = [&](const TreeItem* item) {
        for (const TreeItem* child : item->m_children) {
            // Hidden children are not listed, but the walk still goes into their subtrees.
            if (child->bean.nodeType == nodeType && !Hidden(child))
                ids.append(ToId(child->bean.value));
            walk(child);
        }
    };
    if (parent.isValid()) {
        if (const TreeItem* p = ItemOf(parent))
            walk(p);
        return;
    }
    for (const TreeItem* top : m_root->m_children)
        walk(top);
}

// ---- view ----

namespace {
// Case folding of every UTF-16 code unit, as QString's case-insensitive search folds them.
const ushort* foldTable()
{
    // Built once, on first use, with one entry per UTF-16 code unit (65536). Surrogate units map
    // to themselves because they cannot be folded alone.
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
    // An empty key matches every text.
    if (m == 0)
        return true;
    if (m > n)
        return false;
    // Folding one code unit at a time cannot handle surrogate pairs, so any text or key with one
    // is searched by QString.
    if (hasSurrogate(key) || hasSurrogate(text))
        return text.contains(key, Qt::CaseInsensitive);
    const ushort* fold = foldTable();
    const ushort* h = reinterpret_cast<const ushort*>(text.constData());
    const ushort* k = reinterpret_cast<const ushort*>(key.constData());
    const ushort k0 = fold[k[0]];
    // For example, the key "AB" folds to "ab" and matches "xab" at i = 1.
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

void TreeModel::BuildFilterIndex()
{
    // Restarts the build unless one is under way and current; either way the build then runs to
    // the end in one call.
    if (m_indexStale || !m_index || m_index->path.isEmpty())
        StartFilterIndex();
    StepFilterIndex(INT_MAX);
}

// Starts the index anew; the arrays keep their memory from the last build.
void TreeModel::StartFilterIndex()
{
    if (!m_index)
        m_index.reset(new FilterIndex);
    FilterIndex& x = *m_index;
    x.nodes.clear();
    x.parent.clear();
    x.end.clear();
    x.textAt.clear();
    x.text.clear();
    x.special.clear();
    x.inner.clear();
    x.shown.clear();
    x.typed.clear();
    x.path.clear();
    // The root frame has position -1, so top-level nodes record parent -1.
    x.path.append({m_root, -1, 0});
    m_indexStale = false;
    m_matchesValid = false;
}

// Adds up to `budget` nodes in pre-order (a node, then its subtree); true once every node is in.
bool TreeModel::StepFilterIndex(int budget)
{
    FilterIndex& x = *m_index;
    const ushort* fold = foldTable();
    while (!x.path.isEmpty()) {
        FilterIndex::Frame& top = x.path.last();
        // When all of a node's children are visited, its subtree ends at the current count: a node
        // at 2 with two leaf children at 3 and 4 gets end 5.
        if (top.next >= top.item->m_children.size()) {
            if (top.at >= 0)
                x.end[top.at] = x.nodes.size();
            x.path.removeLast();
            continue;
        }
        // The budget counts added nodes; closing frames costs nothing.
        if (budget-- <= 0)
            return false;
        // Reads the next child from m_children on each step. A structural change between slices
        // calls Changed, which clears path and stops the build.
        TreeItem* item = top.item->m_children.at(top.next++);
        const int at = x.nodes.size();
        x.nodes.append(item);
        x.parent.append(top.at);
        // The end starts as that of a leaf and is raised when the node's frame closes.
        x.end.append(at + 1);
        x.textAt.append(x.text.size());
        const QString& t = item->bean.text;
        const ushort* u = reinterpret_cast<const ushort*>(t.constData());
        const int n = t.size();
        const int used = x.text.size();
        x.text.resize(used + n);
        ushort* out = x.text.data() + used;
        bool surrogate = false;
        for (int i = 0; i < n; ++i) {
            surrogate |= QChar::isSurrogate(u[i]);
            out[i] = fold[u[i]];
        }
        if (surrogate)
            x.special.append(at);
        x.path.append({item, at, 0});
    }
    // Finalised only once: textAt gets its closing entry, so text i spans textAt[i] to
    // textAt[i+1].
    if (x.textAt.size() == x.nodes.size()) {
        x.textAt.append(x.text.size());
        for (int i = 0; i < x.nodes.size(); ++i)
            if (x.end.at(i) > i + 1)
                x.inner.append(i);
    }
    m_indexTimer.stop();
    return true;
}

void TreeModel::Changed()
{
    m_indexStale = true;
    m_indexTimer.stop();
    if (m_index)
        m_index->path.clear(); // its nodes may be gone
}

// Positions of the nodes whose text holds key; a key extending an earlier one of those typed
// tests only that one's matches, a key typed before takes its matches again.
void TreeModel::MatchKey(const QString& key)
{
    const FilterIndex& x = *m_index;
    const ushort* fold = foldTable();
    QVector<ushort> k;
    k.reserve(key.size());
    for (const QChar c : key)
        k.append(fold[c.unicode()]);
    const bool byQString = hasSurrogate(key);
    QVector<FilterIndex::Typed>& typed = m_index->typed;
    // Keys with surrogates are matched through QString and are not remembered.
    if (!m_matchesValid || byQString)
        typed.clear();
    // The longest key typed that the new one starts with.
    int base = typed.size() - 1;
    while (base >= 0
           && !(typed.at(base).key.size() <= k.size()
                && std::equal(typed.at(base).key.constBegin(), typed.at(base).key.constEnd(), k.constBegin())))
        --base;
    // Keys typed after the base are dropped. Typing "ab", then "abc", then going back to "ab"
    // finds the exact entry "ab"; typing "abx" after "abc" removes "abc" and extends "ab".
    typed.resize(base + 1);
    // An exact earlier key reuses its matches without any scan.
    if (base >= 0 && typed.at(base).key.size() == k.size()) {
        m_matches = typed.at(base).matches;
        m_matchedKey = k;
        return;
    }
    const bool grew = base >= 0;
    const int m = k.size();
    const ushort* text = x.text.constData();
    const bool anySpecial = !x.special.isEmpty();
    auto test = [&](int i) {
        // Texts with surrogates follow QString's own case-insensitive search.
        if (byQString || (anySpecial && std::binary_search(x.special.constBegin(), x.special.constEnd(), i)))
            return x.nodes.at(i)->bean.text.contains(key, Qt::CaseInsensitive);
        const int from = x.textAt.at(i);
        const int n = x.textAt.at(i + 1) - from;
        if (m > n)
            return false;
        const ushort* h = text + from;
        const ushort k0 = k.at(0);
        for (int j = 0; j + m <= n; ++j) {
            if (h[j] != k0)
                continue;
            int q = 1;
            while (q < m && h[j + q] == k.at(q))
                ++q;
            if (q == m)
                return true;
        }
        return false;
    };
    QVector<int> matches;
    if (grew) {
        // Extending a key can only lose matches, so only the base's matches are tested.
        for (int i : qAsConst(typed.at(base).matches))
            if (test(i))
                matches.append(i);
    } else {
        const int n = x.nodes.size();
        for (int i = 0; i < n; ++i)
            if (test(i))
                matches.append(i);
    }
    m_matches = matches;
    m_matchedKey = k;
    m_matchesValid = !byQString;
    if (m_matchesValid)
        typed.append({k, matches});
}

// Writes the shown state of the nodes whose state changed since the last filter, and the shown
// children of their parents; every node after the index was made.
void TreeModel::ApplyShown(const QVector<quint8>& shown)
{
    FilterIndex& x = *m_index;
    const int n = x.nodes.size();
    auto fill = [&](TreeItem* p, int first, int last) {
        // Children of p are the positions first, end[first], ... below last.
        int count = 0, total = 0;
        // Children of p sit at first, end[first], and so on, each step skipping a subtree: with
        // node 0 spanning 0..2 (end 3), the next child is at 3.
        for (int j = first; j < last; j = x.end.at(j)) {
            ++total;
            count += shown.at(j);
        }
        // When every child is shown, m_partial is off and the plain child list serves rows.
        if (count == total) {
            p->m_partial = false;
            p->m_shown.clear();
            return;
        }
        p->m_partial = true;
        p->m_shown.resize(count);
        int r = 0;
        for (int j = first; j < last; j = x.end.at(j)) {
            if (shown.at(j)) {
                // The shown-row hints are set while m_shown is filled.
                x.nodes.at(j)->m_shownRow = r;
                p->m_shown[r++] = x.nodes.at(j);
            }
        }
    };
    auto write = [&](int i) {
        TreeItem* item = x.nodes.at(i);
        item->m_hidden = !shown.at(i);
        // Hidden nodes and leaves keep no shown list.
        if (item->m_hidden || x.end.at(i) == i + 1) {
            if (item->m_partial) {
                item->m_partial = false;
                item->m_shown.clear();
            }
            return;
        }
        fill(item, i + 1, x.end.at(i));
    };
    // With no previous record (the first filter, or after a rebuild or reset), every node is
    // written.
    if (x.shown.size() != n) {
        fill(m_root, 0, n);
        for (int i = 0; i < n; ++i)
            write(i);
    } else {
        // A node is written when its state or a child's state changed; each once.
        QVector<quint8> due(n + 1, 0); // by position + 1, the root at 0
        const quint8* was = x.shown.constData();
        const quint8* now = shown.constData();
        for (int i = 0; i < n; ++i) {
            if (was[i] == now[i])
                continue;
            due[i + 1] = 1;
            // A change marks the node and its parent, whose shown list changes; the root is slot 0
            // because parent -1 plus 1 is 0.
            due[x.parent.at(i) + 1] = 1;
        }
        if (due.at(0))
            fill(m_root, 0, n);
        for (int i = 0; i < n; ++i)
            if (due.at(i + 1))
                write(i);
    }
    x.shown = shown;
    // m_filtered stays true while any node is hidden.
    m_filtered = std::find(shown.constBegin(), shown.constEnd(), quint8(0)) != shown.constEnd();
}

// Filters inside the model: rows the key hides leave the model in one layout change, so the view
// lays out only what it shows. A match shows its subtree and its ancestors.
void TreeModel::SetFilter(const QString& key)
{
    m_filter = key;
    // An empty key on an unfiltered tree has nothing to undo.
    if (key.isEmpty() && !m_filtered)
        return;
    if (m_indexStale || !m_index || !m_index->path.isEmpty())
        BuildFilterIndex();
    const FilterIndex& x = *m_index;
    const int n = x.nodes.size();
    // An empty key shows every node.
    QVector<quint8> shown(n, key.isEmpty() ? 1 : 0);
    if (!key.isEmpty()) {
        MatchKey(key);
        int coverEnd = 0;
        for (int i : qAsConst(m_matches)) {
            // Matches come in pre-order, so a match inside the previous match's subtree range is
            // already shown.
            if (i < coverEnd)
                continue; // inside a subtree already shown
            std::fill(shown.begin() + i, shown.begin() + x.end.at(i), quint8(1));
            coverEnd = x.end.at(i);
            // Marks ancestors upward until one is already shown, since that one's ancestors were
            // marked when it was.
            for (int a = x.parent.at(i); a >= 0 && !shown.at(a); a = x.parent.at(a))
                shown[a] = 1;
        }
    } else {
        m_matchesValid = false;
    }

    if (m_view) {
        if (TreeItem* cur = GetCurrentItem())
            m_hiddenCurrent = cur; // restored when the filter shows it again
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    // Persistent indexes are mapped through their items because rows shift as the shown lists
    // change; items that become hidden map to invalid indexes.
    const QModelIndexList before = persistentIndexList();
    QVector<TreeItem*> items;
    items.reserve(before.size());
    for (const QModelIndex& i : before)
        items.append(ItemOf(i));
    ApplyShown(shown);
    QModelIndexList after;
    after.reserve(before.size());
    for (TreeItem* t : qAsConst(items))
        after.append(IndexFor(t));
    changePersistentIndexList(before, after);

    if (key.isEmpty() && !m_checked.isEmpty()) {
        // Checks earned while the filter hid unchecked children are dropped, deepest first.
        ChangeLog log;
        for (int k = x.inner.size() - 1; k >= 0; --k) {
            TreeItem* item = x.nodes.at(x.inner.at(k));
            if (IsChecked(item) && AnyShownChildUnchecked(item))
                SetMember(item, false, log);
        }
    }
    if (m_view) {
        // Rows shown again keep the expansion they had; the view lays out once.
        m_view->ScheduleLayout();
    }
    emit layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    if (m_view) {
        m_view->ScheduleLayout();
        // Expansion is replayed from the expanded flag of each shown inner node after the layout
        // change.
        for (const int i : qAsConst(x.inner)) {
            if (!shown.at(i))
                continue;
            TreeItem* item = x.nodes.at(i);
            if (item->expanded)
                m_view->expand(IndexFor(item));
        }
    }
    // With a key, matching branches are expanded within the budget.
    if (!key.isEmpty())
        ExpandWithin(kExpandBudget);
    // The current item comes back only if the view lost its current index and the item is shown
    // again.
    if (m_view && m_hiddenCurrent && !Hidden(m_hiddenCurrent) && !m_view->currentIndex().isValid())
        m_view->setCurrentIndex(IndexFor(m_hiddenCurrent));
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
        // The first node in pre-order wins; a hidden node can still match and then gives an
        // invalid index.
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
