/*
 * Declares a PageForm page that exposes its splitter, channel panel, plan editor and buttons as
 * public pointers, with slots named on_<object>_clicked after the widgets they serve. It holds two
 * copies of the local record plan: m_savedPlan and m_workPlan. It also tracks the current channel
 * and device. Both IDs start at -1, before any channel has been set.
 */
#pragma once
// Recording plan page: a camera tree and the camera's week schedule with Enable, Save, Copy To.
#include "page_form.h"
#include "svc_rec_recplan.h"
#include "svc_types.h"
#include <list>

class CustomCheck;
class QFrame;
class QLabel;
class QPushButton;
class QSplitter;
class RecPlanChnPanel;
class RecPlanEdit;

class RecPlanForm : public PageForm
{
    Q_OBJECT
public:
    explicit RecPlanForm(QWidget* parent = nullptr);
    ~RecPlanForm() override;
    void RefreshPage() override;

    QSplitter* splitter = nullptr;
    QFrame* frameRecPlanSptLeft = nullptr;
    QLabel* label_3 = nullptr;
    RecPlanChnPanel* groupPanelWidget = nullptr;
    QFrame* rpf_group1 = nullptr;
    QFrame* s2lBotTopFrame = nullptr;
    CustomCheck* openCheckBox = nullptr;
    QPushButton* localStorageBtn = nullptr;
    RecPlanEdit* oLocalPlan = nullptr;
    QPushButton* oLocalSaveBtn = nullptr;
    QPushButton* oLocalCopyBtn = nullptr;

public slots:
    void on_openCheckBox_clicked();
    void on_localStorageBtn_clicked();
    void on_oLocalSaveBtn_clicked();
    void on_oLocalCopyBtn_clicked();
    void OnSelChanged();

private:
    void EnableControls(bool on);
    void SetCurrentChannel(CHN_ID id);
    void AskSaveChanges();
    bool Differs();
    void ShowError(int code);

    CLocalRecordPlanBean m_savedPlan;
    CLocalRecordPlanBean m_workPlan;
    CHN_ID m_curChannel = -1;
    DEV_ID m_curDevice = -1;
};
