/*
 * A single-selection person table. A press on a row emits that row's person id (Qt::UserRole)
 * through SelectPersonSignal, unless the press lands in check-box column 0. selectedPersonId
 * follows the selection and is -1 when nothing is selected.
 */
#include "accessctrl_personviewex.h"
#include <QMouseEvent>

AcsPersonViewEx::AcsPersonViewEx(QWidget* parent) : TableViewEx(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void AcsPersonViewEx::mousePressEvent(QMouseEvent* event)
{
    TableViewEx::mousePressEvent(event);
    const QModelIndex index = indexAt(event->pos());
    // A press on empty space clears the current index and emits nothing.
    if (!index.isValid()) {
        if (selectionModel())
            selectionModel()->clearCurrentIndex();
        return;
    }
    if (index.column() != 0)
        emit SelectPersonSignal(index.data(Qt::UserRole).toLongLong());
}

void AcsPersonViewEx::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    TableViewEx::selectionChanged(selected, deselected);
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    selectedPersonId = rows.isEmpty() ? -1 : rows.first().data(Qt::UserRole).toLongLong();
}
