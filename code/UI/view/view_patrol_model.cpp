/*
 * Gives the sequence resource table its cells: each row shows one stored bean, with name and
 * remark as stored and the enabled flag as text.
 */
#include "view_patrol_model.h"

PatrolModel::PatrolModel(QTableView* view, QList<CPatrolBean>* rows, QObject* parent)
    : CheckedBeanModel<CPatrolBean>(view, rows, {QStringLiteral("√"), tr("Name"), tr("Remarks"), tr("Status")}, parent)
{
}

QString PatrolModel::CellText(int row, int column) const
{
    const CPatrolBean& p = Row(row);
    switch (column) {
    case 1: return QString::fromStdString(p.name);
    case 2: return QString::fromStdString(p.remark);
    // Columns other than 1 and 2, column 3 among them, show Enabled or Disabled from the bean's
    // enabled flag.
    default: return p.enabled ? tr("Enabled") : tr("Disabled");
    }
}
