#pragma once
// Table model of the sequence resource page: check, name, remarks and state.
#include <QList>
#include "svc_rec_view.h"
#include "view_checked_row_model.h"

class PatrolModel : public CheckedBeanModel<CPatrolBean>
{
    Q_OBJECT
public:
    PatrolModel(QTableView* view, QList<CPatrolBean>* rows, QObject* parent = nullptr);

protected:
    QString CellText(int row, int column) const override;
};
