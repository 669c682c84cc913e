#pragma once
// "Acknowledge Alarm " dialog: shows the acknowledging user, takes a remark and acknowledges
// the records it was given in the service.
#include "dialog_ex.h"
#include <list>

class MulitLineEdit;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace Ui {
struct AlarmRecordConfirmDlg
{
    QVBoxLayout* verticalLayout = nullptr;
    QFormLayout* formLayout = nullptr;
    QLabel* label = nullptr;
    QLineEdit* userEdit = nullptr;
    QLabel* label_2 = nullptr;
    ::MulitLineEdit* descriptionEdit = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* okBtn = nullptr;
    QPushButton* cancleBtn = nullptr;

    void setupUi(QDialog* dlg);
    void retranslateUi(QDialog* dlg);
};
} // namespace Ui

class AlarmRecordConfirmDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit AlarmRecordConfirmDlg(QWidget* parent = nullptr);
    ~AlarmRecordConfirmDlg() override;

    // Reads the logged-in user and keeps the records to acknowledge; when the user cannot be
    // read the dialog keeps none and OK refuses.
    void SetAlarms(const std::list<long long>& alarmIds);
    void SetAlarmList(const std::list<long long>& alarmIds) { SetAlarms(alarmIds); }
    const std::list<long long>& Alarms() const { return m_alarmIds; }
    const Ui::AlarmRecordConfirmDlg* Form() const { return ui; }

signals:
    void removeData_sig();
    void addData_sig();

private slots:
    void on_okBtn_clicked();
    void on_cancleBtn_clicked();

private:
    Ui::AlarmRecordConfirmDlg* ui = nullptr;
    std::list<long long> m_alarmIds;
};
