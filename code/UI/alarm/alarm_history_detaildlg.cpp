/*
 * Builds and fills a read-only dialog showing one alarm. setupUi lays out six label and disabled
 * line-edit rows in a grid, a Remarks label beside a disabled text box, and a right-aligned close
 * button; retranslateUi then sets every text. The constructor builds the ui, renames the close
 * button and copies the alarm's fields into the edits; the destructor deletes the ui object the
 * constructor allocated.
 */
#include "alarm_history_detaildlg.h"
#include "alarmrecord_form.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QCoreApplication>

void Ui::ALarmRecordHistoryDetailInfoDlg::setupUi(QDialog* dlg)
{
    // An object name set by the caller is kept.
    if (dlg->objectName().isEmpty())
        dlg->setObjectName(QStringLiteral("ALarmRecordHistoryDetailInfoDlg"));
    // Equal minimum and maximum widths fix the width at 440; only the height can change, up to
    // 622.
    dlg->resize(440, 467);
    dlg->setMinimumSize(440, 0);
    dlg->setMaximumSize(440, 622);
    verticalLayout_3 = new QVBoxLayout(dlg);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(6);
    verticalLayout_3->setContentsMargins(11, 40, 11, 11);
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setVerticalSpacing(6);
    // Builds one grid row: label in column 0, disabled 260 px edit in column 1. Both pointers are
    // taken by reference, so the lambda fills the Ui members themselves.
    auto row = [&](int r, QLabel*& lbl, const char* lname, QLineEdit*& edit, const char* ename) {
        lbl = new QLabel(dlg);
        lbl->setObjectName(QLatin1String(lname));
        gridLayout->addWidget(lbl, r, 0);
        edit = new QLineEdit(dlg);
        edit->setObjectName(QLatin1String(ename));
        edit->setEnabled(false);
        edit->setFixedWidth(260);
        gridLayout->addWidget(edit, r, 1);
    };
    // These calls fix the top-to-bottom order of the rows.
    row(0, label, "label", alarmTypeEdit, "alarmTypeEdit");
    row(1, label_2, "label_2", deviceNameEdit, "deviceNameEdit");
    row(2, label_4, "label_4", alarmTimeEdit, "alarmTimeEdit");
    row(3, label_5, "label_5", alarmStatusEdit, "alarmStatusEdit");
    row(4, label_6, "label_6", confirmUserEdit, "confirmUserEdit");
    row(5, label_7, "label_7", confirmTimeEdit, "confirmTimeEdit");
    verticalLayout_3->addLayout(gridLayout);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // The Remarks label gets its own column with a stretch below it, so it stays at the top beside
    // the taller text box.
    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    label_9 = new QLabel(dlg);
    label_9->setObjectName(QStringLiteral("label_9"));
    label_9->setMinimumWidth(130);
    verticalLayout_2->addWidget(label_9);
    verticalLayout_2->addStretch(1);
    horizontalLayout_2->addLayout(verticalLayout_2);
    confirmDescTextEdit = new QTextEdit(dlg);
    confirmDescTextEdit->setObjectName(QStringLiteral("confirmDescTextEdit"));
    confirmDescTextEdit->setEnabled(false);
    confirmDescTextEdit->setFixedWidth(260);
    // Rich text is refused; the constructor fills the box with setPlainText.
    confirmDescTextEdit->setAcceptRichText(false);
    horizontalLayout_2->addWidget(confirmDescTextEdit);
    verticalLayout_3->addLayout(horizontalLayout_2);
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    // The stretch ahead of the button pushes it to the right edge.
    horizontalLayout_3->addStretch(1);
    hCloseBtn = new QPushButton(dlg);
    hCloseBtn->setObjectName(QStringLiteral("hCloseBtn"));
    horizontalLayout_3->addWidget(hCloseBtn);
    verticalLayout_3->addLayout(horizontalLayout_3);
    // retranslateUi uses every widget created above, so it must come last; connectSlotsByName then
    // links on_hCloseBtn_clicked to the button by its current name.
    retranslateUi(dlg);
    QMetaObject::connectSlotsByName(dlg);
}

void Ui::ALarmRecordHistoryDetailInfoDlg::retranslateUi(QDialog* dlg)
{
    // The context string must stay the same in every call for translation lookups to match.
    dlg->setWindowTitle(QCoreApplication::translate("ALarmRecordHistoryDetailInfoDlg", "Alarm Details"));
    label->setText(QCoreApplication::translate("ALarmRecordHistoryDetailInfoDlg", "Alarm Type"));
    label_2->setText(QCoreApplication::translate("ALarmRecordHistoryDetailInfoDlg", "Device Name"));
    label_4->setText(QCoreApplication::translate("ALarmRecordHistoryDetailInfoDlg", "Alarm Time"));
    label_5->setText(QCoreApplication::translate("ALarmRecordHistoryDetailInfoDlg", "Alarm Status"));
    label_6->setText(QCoreApplication::translate("ALarmRecordHistoryDetailInfoDlg", "Acknowledged By"));
    label_7->setText(QCoreApplication::translate("ALarmRecordHistoryDetailInfoDlg", "Acknowledged At"));
    label_9->setText(QCoreApplication::translate("ALarmRecordHistoryDetailInfoDlg", "Remarks"));
    hCloseBtn->setText(QCoreApplication::translate("ALarmRecordHistoryDetailInfoDlg", "Close"));
}

ALarmRecordHistoryDetailInfoDlg::ALarmRecordHistoryDetailInfoDlg(const CAlarmBean& alarm, QWidget* parent)
    : DialogEx(parent)
    , ui(new Ui::ALarmRecordHistoryDetailInfoDlg)
{
    ui->setupUi(this);
    // The rename comes after setupUi, so the close slot, already connected under the old name,
    // stays connected.
    ui->hCloseBtn->setObjectName(QStringLiteral("btnOk"));
    ui->alarmTypeEdit->setText(AlarmRecordForm::GetAlarmTypeText(alarm.alarmType, alarm.subType));
    ui->deviceNameEdit->setText(QString::fromStdString(alarm.sourceDeviceName));
    ui->alarmTimeEdit->setText(QString::fromStdString(alarm.alarmTime));
    // Any non-zero acknowledged value counts as acknowledged.
    ui->alarmStatusEdit->setText(AlarmRecordForm::GetAlarmStatusText(alarm.acknowledged != 0));
    ui->confirmUserEdit->setText(QString::fromStdString(alarm.ackUser));
    ui->confirmTimeEdit->setText(QString::fromStdString(alarm.ackTime));
    ui->confirmDescTextEdit->setPlainText(QString::fromStdString(alarm.remarks));
}

ALarmRecordHistoryDetailInfoDlg::~ALarmRecordHistoryDetailInfoDlg()
{
    // ui is a plain object made with new in the constructor, so it is deleted here; the widgets
    // are children of the dialog.
    delete ui;
}

void ALarmRecordHistoryDetailInfoDlg::on_hCloseBtn_clicked()
{
    close();
}
