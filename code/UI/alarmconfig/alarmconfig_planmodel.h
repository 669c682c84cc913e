/*
 * Fits a QList<CAlarmPlanInfo> held elsewhere to the tick model's hooks: row count, the plan id of
 * a row, swapping two rows and cell text. It reads and swaps that list in place, so the list must
 * outlive the model.
 */
#pragma once
// Table model of the alarm plans: tick, name, time template, status.
#include "CServiceManager.h"
#include "alarmconfig_checkmodel.h"
#include <QList>

class QTableView;

class AlarmConfigPlanModel : public AlarmConfigCheckModel
{
    Q_OBJECT
public:
    AlarmConfigPlanModel(QTableView* view, QList<CAlarmPlanInfo>* plans, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;

protected:
    int Rows() const override { return m_pPlans->size(); }
    qint64 IdAt(int row) const override { return m_pPlans->at(row).planId; }
    // Swaps the entries in the page's own list, so the new order holds there too.
    void SwapRows(int a, int b) override { m_pPlans->swapItemsAt(a, b); }
    QVariant Text(int row, int column) const override;

private:
    // Not owned.
    QList<CAlarmPlanInfo>* m_pPlans = nullptr;
};
