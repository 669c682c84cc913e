/*
 * Table with no selection and no grid, and a centred header whose last section stretches. A row
 * may carry a check box in column 0, either directly or inside a holder widget. Clicking the
 * header of column 0 ticks every box, or clears them all if all are already ticked, unless
 * check-all has been switched off.
 */
#include "custom_tablewdt.h"
#include "nofocus_delegate.h"
#include <QCheckBox>
#include <QHeaderView>

CustomTableWdt::CustomTableWdt(QWidget* parent)
    : QTableWidget(parent)
{
    horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    setItemDelegate(new NoFocusDelegate(this, 100));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CustomTableWdt::CheckAllTableRow);
    m_bCheckAll = true;
}

QCheckBox* CustomTableWdt::RowCheckBox(int row) const
{
    QWidget* cell = cellWidget(row, 0);
    if (!cell)
        return nullptr; // a row without a check box takes no part
    if (auto* box = qobject_cast<QCheckBox*>(cell))
        return box;
    // The box inside a holder widget (CustomCenterCheck), wherever its layout sits among the children.
    return cell->findChild<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly);
}

bool CustomTableWdt::IsRowChecked(int row) const
{
    const QCheckBox* box = RowCheckBox(row);
    return box && box->isChecked();
}

void CustomTableWdt::SetRowChecked(int row, bool on)
{
    if (QCheckBox* box = RowCheckBox(row))
        box->setChecked(on);
}

bool CustomTableWdt::IsAllChecked() const
{
    // Rows without a box are skipped, so an empty table, or one without boxes, counts as all
    // checked.
    for (int r = 0; r < rowCount(); ++r) {
        const QCheckBox* box = RowCheckBox(r);
        if (box && !box->isChecked())
            return false;
    }
    return true;
}

void CustomTableWdt::SetCheckAllEnabled(bool enabled)
{
    m_bCheckAll = enabled;
}

void CustomTableWdt::CheckAllTableRow(int col)
{
    if (col != 0 || !m_bCheckAll)
        return;
    // Example: 3 boxes with 2 ticked are not all checked, so all become ticked; with all 3 ticked,
    // all are cleared.
    const bool tick = !IsAllChecked();
    for (int r = 0; r < rowCount(); ++r)
        SetRowChecked(r, tick);
}
