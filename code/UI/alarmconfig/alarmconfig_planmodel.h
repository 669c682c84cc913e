#pragma once
// Table model of the alarm plans: tick, name, time template, status.
#include "CServiceManager.h"
#include "modelex.h"
#include <QList>

class QTableView;

class AlarmConfigPlanModel : public ModelEx
{
    Q_OBJECT
public:
    AlarmConfigPlanModel(QTableView* view, QList<CAlarmPlanInfo>* plans, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Ticks every row the view shows, or unticks all when every plan is ticked.
    void CheckAll();

    QList<long long> m_listChecked;   // plan ids of the ticked rows, in the order ticked

public slots:
    void OnChangePos(int a, int b);

private:
    QList<CAlarmPlanInfo>* m_pPlans = nullptr;
};
