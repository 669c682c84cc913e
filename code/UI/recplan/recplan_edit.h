#pragma once
// Editor of one week recording schedule: template menu, week grid with its editor strip,
// holiday dates, Clear, Rename and Save; on the plan page and in the template dialog.
#include "svc_rec_recplan.h"
#include <QList>
#include <QWidget>
#include "recplan_plan_model.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class RecPlanTableViewEx;

class RecPlanEdit : public QWidget
{
    Q_OBJECT
public:
    explicit RecPlanEdit(QWidget* parent = nullptr);
    ~RecPlanEdit() override;

    void SetMode(int mode);
    int GetMode() const { return m_nMode; }
    void SetHolidayEnabled(bool allowed);
    void SetPlan(const CPlanBean& plan);
    void GetPlan(CPlanBean& plan) const;
    void SetEditEnabled(bool on);
    void ClearPlan();
    void UpdateHolidayBtn(bool on);
    void ResetRowHeight();
    void SetResourceList(const QStringList& items);
    // Builds the template menu again (the page does after login).
    void RefreshTemplateMenu() { InitTemplateMenu(); }
    void SetPlanEnabled(bool on);
    bool IsPlanEnabled() const;
    bool CheckResource();
    CPlanTemplateBean& WorkingTemplate() { return m_workTemplate; }
    const QList<PlanRow>& Rows() const { return m_rows; }
    PlanModel* Model() const { return m_pModel; }
    // The menu entry of a template id, null when it has none.
    QAction* TemplateAction(int id) const { return id >= 0 && id < 20 ? m_actions[id] : nullptr; }

    QLabel* label = nullptr;
    QPushButton* btnSelTemp = nullptr;
    QPushButton* oRenameBtn = nullptr;
    QPushButton* oEditTemp = nullptr;
    QPushButton* oClearBtn = nullptr;
    RecPlanTableViewEx* templateTableView = nullptr;
    QPushButton* oAddHolidayBtn = nullptr;
    QCheckBox* checkStartPlan = nullptr;
    QPushButton* oSaveBtn = nullptr;

signals:
    void click_ok(bool& bResult);

public slots:
    void on_oAddHolidayBtn_clicked();
    void on_oRenameBtn_clicked();
    void on_oClearBtn_clicked();
    void OnDelRow();
    void on_oEditTemp_clicked();
    void on_oSaveBtn_clicked();
    void OnActionTriggered(QAction* pAction);

private:
    void InitTemplateMenu();
    void RefreshRows();
    void AddWeekRows();
    void UpdateCopyToList();
    int GetActionIndex(QAction* action) const;
    void LoadTemplate(int id);
    bool SaveWorking();
    int HolidayCount() const;
    void ShowError(int code);

    CPlanTemplateBean m_savedTemplate;
    CPlanTemplateBean m_workTemplate;
    int m_nMode = 0;
    QList<PlanRow> m_rows;
    QActionGroup* m_pActionGroup = nullptr;
    QAction* m_actions[20] = {};
    int m_nCurTemplate = 0;
    bool m_bHolidayAllowed = true;
    PlanModel* m_pModel = nullptr;
};
