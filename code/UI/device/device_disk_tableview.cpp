/*
 * Holds the caller's row and assigned lists and passes them to the delegate for painting. A drag
 * across column 1 becomes a new assigned value for that row, announced through data_changed.
 */
#include "device_disk_tableview.h"
#include "device_disk_delegate.h"
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

DevDiskTableView::DevDiskTableView(QWidget* parent)
    : QTableView(parent)
    , m_pDelegate(new DiskDistributeDelegate(this))
{
    setItemDelegate(m_pDelegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    horizontalScrollBar()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
}

void DevDiskTableView::SetDiskData(QList<DiskDistributeRow>* rows, QList<int>* assigned)
{
    m_pRows = rows;
    m_pAssigned = assigned;
    m_pDelegate->SetDiskData(rows, assigned);
}

void DevDiskTableView::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
}

void DevDiskTableView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
}

void DevDiskTableView::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    if (event->buttons() == Qt::NoButton)
        return;
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    const int row = index.row();
    if (index.column() == 1 && m_pRows && m_pAssigned && row < m_pRows->size() && row < m_pAssigned->size()) {
        const DiskDistributeRow& disk = m_pRows->at(row);
        const int x = event->pos().x();
        const int w0 = columnWidth(0);
        const int S = columnWidth(1) - 1;
        // An empty disk has nothing to assign.
        if (disk.capacity != 0 && S > 0) {
            // The spare part of the bar starts at pixel start. The drag distance past it is scaled
            // back to capacity units. Example: w0 100, column 1 width 200 so S 199, capacity 100,
            // spare 20. Then start = 100 + int(80*199/100) = 259, and x 279 gives 100*20/199 =
            // 10.05, stored as 10.
            const int start = w0 + int(double(disk.capacity - disk.spare) * S / disk.capacity);
            if (x > start) {
                const double value = double(quint32(disk.capacity)) * (x - start) / S;
                // No more than the spare part.
                (*m_pAssigned)[row] = int(qMin<double>(value, qMax(disk.spare, 0)));
                emit data_changed(index);
            }
        }
    }
    // Reached only while a button is held over a valid cell, so the bar repaints during any drag
    // in any column.
    viewport()->update();
}
