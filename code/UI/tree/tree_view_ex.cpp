/*
 * Tree view that turns mouse input into node-level signals. Left presses report the hover button
 * under the cursor, right presses report the node with a global position, and moves update each
 * node's hovered button, the cursor and tool tips. Expansion changes are copied into the nodes,
 * because the delegates draw from them. A drag carries the model's checked channels when there are
 * any, otherwise the current node, and a drag of checked channels unchecks everything once it
 * ends.
 */
#include "tree_view_ex.h"
#include "common_log.h"
#include "tree_model.h"
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolTip>

TreeViewEx::TreeViewEx(QWidget* parent) : QTreeView(parent)
{
    header()->hide();
    // Mouse tracking makes mouseMoveEvent run without a pressed button, which hover buttons and
    // tool tips need.
    setAttribute(Qt::WA_MouseTracking);
    setAutoScroll(false);
    setStyleSheet(QStringLiteral("QTreeView::branch:selected{background-color:#252f3f;}"));
    connect(this, &QTreeView::collapsed, this, &TreeViewEx::on_collapsed);
    connect(this, &QTreeView::expanded, this, &TreeViewEx::on_expanded);
}

void TreeViewEx::SetDragEnable(bool enable, bool dragOffline, bool dragParents)
{
    m_dragEnabled = enable;
    m_dragOffline = dragOffline;
    m_dragParents = dragParents;
    setDragDropMode(enable ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
}

void TreeViewEx::SetClickExpand(bool clickExpand)
{
    // Turns off the user's own expanding by branch or double click. With clickExpand set,
    // mousePressEvent expands and collapses instead.
    setItemsExpandable(false);
    m_clickExpand = clickExpand;
}

TreeItem* TreeViewEx::GetCurrentItem() const
{
    return TreeModel::ItemFromIndex(currentIndex());
}

void TreeViewEx::DoItemsLayout()
{
    executeDelayedItemsLayout();
    updateGeometries();
}

void TreeViewEx::on_collapsed(const QModelIndex& index)
{
    if (TreeItem* item = TreeModel::ItemFromIndex(index))
        item->SetExpanded(false);
}

void TreeViewEx::on_expanded(const QModelIndex& index)
{
    if (TreeItem* item = TreeModel::ItemFromIndex(index))
        item->SetExpanded(true);
}

int TreeViewEx::HitButton(const TreeItem* item, int x) const
{
    if (!item)
        return -1;
    // The branch arrow and the indentation lie left of the cell: no hover button there.
    if (x < item->paintedRect.left())
        return -1;
    // From the right, d is the distance to the rect's right edge: right 300 and x 290 give d 10,
    // which is button 0, the rightmost. From the left, buttonsLeft 100 and x 150 give k 2.
    int k = -1;
    if (m_buttonsFromRight) {
        const int d = item->paintedRect.right() - x;
        k = d >= 0 ? d / 24 : -1;
    } else if (x > item->buttonsLeft) {
        k = (x - item->buttonsLeft) / 24;
    }
    // An index past the node's button count, such as 2 when there are two buttons, means no
    // button.
    if (k < 0 || k >= item->buttons.size())
        return -1;
    return k;
}

long TreeViewEx::ButtonIdAt(const TreeItem* item, int x) const
{
    const int k = HitButton(item, x);
    return k < 0 ? -1 : item->buttons.at(k).id;
}

void TreeViewEx::mousePressEvent(QMouseEvent* e)
{
    // The base class runs first, so selection and current index are already updated when the
    // signals below are sent.
    QTreeView::mousePressEvent(e);
    QModelIndex index = indexAt(e->pos());
    TreeItem* item = TreeModel::ItemFromIndex(index);
    // Rows whose node value is null take no part: they get no click expand and send no signals.
    if (!item || item->bean.value.isNull())
        return;
    if (m_clickExpand && item->HasChildren()) {
        if (item->expanded)
            collapse(index);
        else
            expand(index);
    }
    // Computed for every press but sent only with left presses. Right presses carry the node's
    // value, type and global position instead.
    const long button = ButtonIdAt(item, e->pos().x());
    if (e->button() == Qt::RightButton) {
        emit click_right_button(QVariant(item->bean.value), TREE_NODE_TYPE_E(item->bean.nodeType),
                                viewport()->mapToGlobal(e->pos()));
    } else if (e->button() == Qt::LeftButton) {
        // mouseMoveEvent measures the drag distance from this point.
        m_pressPos = e->pos();
        emit click_left_button(button, index);
        m_lastButton = int(button);
    }
}

void TreeViewEx::mouseDoubleClickEvent(QMouseEvent* e)
{
    QModelIndex index = indexAt(e->pos());
    if (index.isValid())
        emit mouse_double_click(index);
}

void TreeViewEx::mouseMoveEvent(QMouseEvent* e)
{
    QTreeView::mouseMoveEvent(e);
    // A drag starts only while the left button is held, the mode allows dragging, the cursor has
    // moved the platform drag distance and SetDragEnable turned drags on.
    if ((e->buttons() & Qt::LeftButton)
        && (dragDropMode() == QAbstractItemView::DragOnly || dragDropMode() == QAbstractItemView::DragDrop)
        && (e->pos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance() && m_dragEnabled) {
        StartDrag();
    }
    const QModelIndex index = indexAt(e->pos());
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item)
        return;
    const int k = HitButton(item, e->pos().x());
    // Off a button, the hover is cleared and the node's text shows as a tool tip. On a button, the
    // hand cursor appears and the button's id is signalled.
    if (k < 0) {
        item->SetHoveredButton(-1);
        setCursor(Qt::ArrowCursor);
        QToolTip::showText(QCursor::pos(), item->bean.text, this);
    } else {
        item->SetHoveredButton(k);
        setCursor(Qt::PointingHandCursor);
        emit mouse_over_button(item->buttons.at(k).id);
    }
    // Repaints the row so the delegate draws the new hover state.
    dataChanged(index, index);
}

void TreeViewEx::dragEnterEvent(QDragEnterEvent* e)
{
    // Drags from this view are always moves, and drags from elsewhere keep the proposed action;
    // every drag is accepted.
    if (e->source() == this)
        e->setDropAction(Qt::MoveAction);
    else
        e->setDropAction(e->proposedAction());
    e->accept();
}

void TreeViewEx::dragMoveEvent(QDragMoveEvent* e)
{
    if (e->source() == this)
        e->setDropAction(Qt::MoveAction);
    else
        e->setDropAction(e->proposedAction());
    e->accept();
}

TreeViewEx::DragData TreeViewEx::BuildDragData()
{
    DragData d;
    TreeModel* model = qobject_cast<TreeModel*>(this->model());
    if (!model) {
        QV_LOG(4, "pModel is null");
        return d;
    }
    // Checked channels take precedence: a checkable model with at least one checked channel drags
    // them all, in tree order without duplicates.
    if (model->IsCheckable()) {
        m_dragIds.clear();
        model->GetCheckedIds(m_dragIds, TREE_NODE_CHANNEL, true, true);
        if (!m_dragIds.isEmpty()) {
            d.mime = new QMimeData;
            d.mime->setProperty("type", 1004);
            // The property holds the address of m_dragIds rather than the ids, so the list stays
            // filled until exec in StartDrag returns.
            d.mime->setProperty("id", qlonglong(reinterpret_cast<quintptr>(&m_dragIds)));
            d.mime->setProperty("nCount", m_dragIds.size());
            d.mime->setProperty("lNodeType", int(TREE_NODE_ANY));
            d.pixmap = QStringLiteral(":/pic/tree_node/chn_video.png");
            d.checkedChannels = true;
            return d;
        }
    }
    TreeItem* item = GetCurrentItem();
    if (!item) {
        QV_LOG(4, "pTreeItem is null");
        return d;
    }
    // Offline nodes are dragged only if SetDragEnable allowed it, and nodes with children only if
    // parents may be dragged.
    if (!IsOnlineStatus(item->bean.status) && !m_dragOffline)
        return d;
    if (item->HasChildren() && !m_dragParents)
        return d;
    QList<long long> ids;
    // The channel ids visible under the current node travel as chnList next to the node's value
    // and child count.
    model->GetVisibleIds(TREE_NODE_CHANNEL, ids, currentIndex());
    QVariantList chnList;
    chnList.reserve(ids.size());
    for (long long id : qAsConst(ids))
        chnList.append(qlonglong(id));
    d.mime = new QMimeData;
    d.mime->setProperty("type", 1002);
    d.mime->setProperty("id", item->bean.value);
    d.mime->setProperty("nCount", item->ChildCount());
    d.mime->setProperty("lNodeType", item->bean.nodeType);
    d.mime->setProperty("chnList", chnList);
    d.pixmap = item->icon;
    return d;
}

void TreeViewEx::StartDrag()
{
    DragData d = BuildDragData();
    if (!d.mime)
        return;
    QDrag* drag = new QDrag(this);
    drag->setMimeData(d.mime);
    drag->setPixmap(QPixmap(d.pixmap));
    // exec blocks until the drop or cancel, and the QDrag takes the mime data.
    drag->exec(Qt::MoveAction);
    // Checks are cleared and the id list emptied after every drag of checked channels, whether or
    // not it was dropped.
    if (d.checkedChannels) {
        if (TreeModel* model = qobject_cast<TreeModel*>(this->model()))
            model->UncheckAll();
        m_dragIds.clear();
    }
}
