#pragma once
// The alarm plan wizard: basic information, alarm sources and trigger actions in three steps,
// stored on OK.
#include "CServiceManager.h"
#include "dialog_ex.h"

class AlarmConfigLinkAction;
class AlarmConfigLinkInfo;
class AlarmConfigSource;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;

class AlarmConfigDialog : public DialogEx
{
    Q_OBJECT
public:
    // planId -1: a new plan; else the plan to edit.
    explicit AlarmConfigDialog(long long planId, QWidget* parent = nullptr);

    // False when the plan to edit could not be read (its message shown); the wizard is then
    // not to be run.
    bool IsReady() const { return m_bReady; }
    // Runs the wizard modally through the UI seam; Rejected at once when it is not ready.
    int Run();

    QFrame* frame = nullptr;
    QPushButton* btnGlobal = nullptr;
    QPushButton* btnSrc = nullptr;
    QPushButton* btnLink = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    AlarmConfigLinkInfo* InfoPage() const { return m_pLinkInfo; }
    AlarmConfigSource* SourcePage() const { return m_pSource; }
    AlarmConfigLinkAction* ActionPage() const { return m_pLinkAction; }

private slots:
    void on_btnGlobal_clicked();
    void on_btnSrc_clicked();
    void on_btnLink_clicked();
    void on_btnPrev_clicked();
    void on_btnNext_clicked();
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    void SwitchStep(int step);
    bool CheckAlarmSource();
    void ShowHeader(int step);

    bool m_bAdd = true;
    bool m_bReady = false;
    CAlarmPlanBean m_plan;
    AlarmConfigLinkAction* m_pLinkAction = nullptr;
    AlarmConfigLinkInfo* m_pLinkInfo = nullptr;
    AlarmConfigSource* m_pSource = nullptr;
};
