#pragma once
// "Alarm Output Control" dialog of a video pane: the alarm outputs related to the pane's camera
// with their states, triggered or cleared one at a time or all online outputs at once.
#include "dialog_ex.h"
#include "CServiceManager.h"
#include <QCoreApplication>
#include <list>

class CustomIconBtn;
class QHBoxLayout;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace Ui {
struct AlarmOutCtrlDlg
{
    Q_DECLARE_TR_FUNCTIONS(AlarmOutCtrlDlg)

public:
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    CustomIconBtn* btnTriggerAll = nullptr;
    CustomIconBtn* btnClearAll = nullptr;
    QTableWidget* tableWidget = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* btnClose = nullptr;

    void setupUi(QDialog* dlg);
    void retranslateUi(QDialog* dlg);
};
} // namespace Ui

class AlarmOutCtrlDlg : public DialogEx
{
    Q_OBJECT
public:
    AlarmOutCtrlDlg(CHN_ID channel, QWidget* parent = nullptr);
    ~AlarmOutCtrlDlg() override;

    void RefreshTable();
    void DoAction(tagAlarmOutAction action, const std::list<CHN_ID>& outputs);

    const Ui::AlarmOutCtrlDlg* Form() const { return ui; }

private slots:
    void OnTrigger();
    void OnClear();
    void on_btnTriggerAll_clicked();
    void on_btnClearAll_clicked();
    void on_btnClose_clicked();

private:
    void ActionFromRow(tagAlarmOutAction action);

    Ui::AlarmOutCtrlDlg* ui = nullptr;
    CHN_ID m_channel = 0;
    std::list<CHN_ID> m_onlineOutputs;
};
