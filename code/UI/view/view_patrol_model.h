#pragma once
// Table model of the sequence resource page: check, name, remarks and state.
#include <QList>
#include "modelex.h"
#include "svc_rec_view.h"

class PatrolModel : public ModelEx
{
    Q_OBJECT
public:
    PatrolModel(QTableView* view, QList<CPatrolBean>* rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The header of the check column: checks every visible row unless all rows are checked.
    void CheckAllRows();
    QList<COMMON_ID>& CheckedIds() { return m_checked; }

public slots:
    void OnChangePos(int a, int b);

private:
    QList<COMMON_ID> m_checked;
    QTableView* m_pTableView = nullptr;
    QList<CPatrolBean>* m_pRows = nullptr;
};
