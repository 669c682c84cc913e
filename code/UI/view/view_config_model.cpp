/*
 * Column 1 shows the view's name and every other column asked for shows its remarks.
 */
#include "view_config_model.h"

ViewConfigModel::ViewConfigModel(QTableView* view, QList<CViewBean>* rows, QObject* parent)
    : CheckedBeanModel<CViewBean>(view, rows, {QStringLiteral("√"), tr("Name"), tr("Remarks")}, parent)
{
}

QString ViewConfigModel::CellText(int row, int column) const
{
    const CViewBean& v = Row(row);
    return column == 1 ? QString::fromStdString(v.name) : QString::fromStdString(v.remark);
}
