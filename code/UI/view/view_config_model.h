#pragma once
// Table model of the view configuration page: check, name and remarks of the own views.
#include <QList>
#include "svc_rec_view.h"
#include "view_checked_row_model.h"
#include <QTableView>

class ViewConfigModel : public CheckedBeanModel<CViewBean>
{
    Q_OBJECT
public:
    ViewConfigModel(QTableView* view, QList<CViewBean>* rows, QObject* parent = nullptr);

protected:
    QString CellText(int row, int column) const override;
};
