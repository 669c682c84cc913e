/*
 * The page owns m_listPlans and an AlarmConfigPlanModel that reads that list through a pointer.
 * Model() and Plans() give other code read access to both. The on_<button>_clicked slots are bound
 * by object name to the buttons made in the constructor.
 */
#pragma once
// "Alarm Plan" tab: the alarm plans with template and status; add, edit, delete, enable,
// disable and filter.
#include "CServiceManager.h"
#include "alarmconfig_listpage.h"
#include <QList>

class AlarmConfigPlanModel;

class AlarmConfigPlan : public AlarmConfigListPage
{
    Q_OBJECT
public:
    explicit AlarmConfigPlan(QWidget* parent = nullptr);
    ~AlarmConfigPlan() override;

    void RefreshPlanList();
    void EnablePlans(int enable);

    CustomIconBtn* btnEnable = nullptr;
    CustomIconBtn* btnDisable = nullptr;
    AlarmConfigPlanModel* Model() const { return m_pModel; }
    const QList<CAlarmPlanInfo>& Plans() const { return m_listPlans; }

private slots:
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();
    void on_btnEnable_clicked();
    void on_btnDisable_clicked();

private:
    // Fills rows from the ticked ids; returns false after a message when none are ticked.
    bool BuildRows(std::list<CBatchTaskResult>& rows);
    void RunWizard(long long planId);

    QList<CAlarmPlanInfo> m_listPlans;
    AlarmConfigPlanModel* m_pModel = nullptr;
};
