/*
 * Declares the alarm details dialog and the struct of its widgets. The struct holds pointers to
 * six labelled line edits (alarm type, device name, alarm time, status, acknowledging user and
 * acknowledgement time), a text edit for the acknowledgement remarks and a close button. The
 * dialog takes the one CAlarmBean it shows in its constructor and reaches its widgets through ui.
 */
#pragma once
// Read-only "Alarm Details" of one alarm record.
#include "dialog_ex.h"
#include "svc_rec_alarm.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

namespace Ui {
struct ALarmRecordHistoryDetailInfoDlg
{
    QVBoxLayout* verticalLayout_3 = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    QLineEdit* alarmTypeEdit = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* deviceNameEdit = nullptr;
    QLabel* label_4 = nullptr;
    QLineEdit* alarmTimeEdit = nullptr;
    QLabel* label_5 = nullptr;
    QLineEdit* alarmStatusEdit = nullptr;
    QLabel* label_6 = nullptr;
    QLineEdit* confirmUserEdit = nullptr;
    QLabel* label_7 = nullptr;
    QLineEdit* confirmTimeEdit = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QLabel* label_9 = nullptr;
    QTextEdit* confirmDescTextEdit = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QPushButton* hCloseBtn = nullptr;

    void setupUi(QDialog* dlg);
    void retranslateUi(QDialog* dlg);
};
} // namespace Ui

class ALarmRecordHistoryDetailInfoDlg : public DialogEx
{
    Q_OBJECT
public:
    ALarmRecordHistoryDetailInfoDlg(const CAlarmBean& alarm, QWidget* parent = nullptr);
    ~ALarmRecordHistoryDetailInfoDlg() override;

    // Returns ui as a pointer to a const struct, but the widget pointers inside it are not const,
    // so callers can still change the widgets through them.
    const Ui::ALarmRecordHistoryDetailInfoDlg* Form() const { return ui; }

private slots:
    void on_hCloseBtn_clicked();

private:
    Ui::ALarmRecordHistoryDetailInfoDlg* ui = nullptr;
};
