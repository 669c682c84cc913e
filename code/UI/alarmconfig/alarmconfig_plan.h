#pragma once
// "Alarm Plan" tab: the alarm plans with template and status; add, edit, delete, enable,
// disable and filter.
#include "CServiceManager.h"
#include <QList>
#include <QModelIndex>
#include <QWidget>

class AlarmConfigPlanModel;
class CustomIconBtn;
class QFrame;
class SearchEdit;
class TableViewEx;

class AlarmConfigPlan : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmConfigPlan(QWidget* parent = nullptr);
    ~AlarmConfigPlan() override;

    void RefreshPlanList();
    void RefreshPage();
    void EnablePlans(int enable);

    QFrame* ToolPanel = nullptr;
    CustomIconBtn* btnAdd = nullptr;
    CustomIconBtn* btnEdit = nullptr;
    CustomIconBtn* btnDel = nullptr;
    CustomIconBtn* btnEnable = nullptr;
    CustomIconBtn* btnDisable = nullptr;
    SearchEdit* oSearchEdit = nullptr;
    TableViewEx* oTableView = nullptr;
    AlarmConfigPlanModel* Model() const { return m_pModel; }
    const QList<CAlarmPlanInfo>& Plans() const { return m_listPlans; }

private slots:
    void onAlarmTableViewHeaderClicked(int column);
    void mouseEnterEncView(QModelIndex index);
    void onFilter(QString str);
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();
    void on_btnEnable_clicked();
    void on_btnDisable_clicked();

private:
    bool BuildRows(std::list<CBatchTaskResult>& rows);
    void RunWizard(long long planId);
    void SetColumnWidths();

    QList<CAlarmPlanInfo> m_listPlans;
    AlarmConfigPlanModel* m_pModel = nullptr;
};
