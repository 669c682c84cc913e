/*
 * Builds the edit dialog for one wall entry: the keyboard number can be edited, and the wall's
 * label is shown read-only. SetWallInfo has to run before the dialog is shown, because it supplies
 * the wall id and the list of numbers already taken. OK clamps and checks the number, emits
 * sendCurrentWallInfo with a new record, then accepts. The wall panel copies that record and
 * stores it through the service.
 */
#include "device_keyboard_jvwall_mod_dlg.h"
#include "custom_edit.h"
#include "device_jvwall_info_modelex.h"
#include "pop_info.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

KeyboardJVWallModDlg::KeyboardJVWallModDlg(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("KeyboardJVWallModDlg"));
    resize(317, 140);
    auto* layout = new QVBoxLayout(this);
    layout->addSpacing(30);
    auto* grid = new QGridLayout();
    label = new QLabel(tr("Keyboard No."), this);
    label->setObjectName(QStringLiteral("label"));
    keyboardCode = new CustomEdit(this);
    keyboardCode->setObjectName(QStringLiteral("keyboardCode"));
    label_2 = new QLabel(tr("KT Video Wall"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    JVWallName = new QLineEdit(this);
    JVWallName->setObjectName(QStringLiteral("JVWallName"));
    // The field is disabled, so the wall of an entry cannot be changed here.
    JVWallName->setEnabled(false);
    grid->addWidget(label, 0, 0);
    grid->addWidget(keyboardCode, 0, 1);
    grid->addWidget(label_2, 1, 0);
    grid->addWidget(JVWallName, 1, 1);
    layout->addLayout(grid, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);

    // The range set here is applied by OnEditEnd, which on_btnOK_clicked calls.
    keyboardCode->SetNumRange(254, 1);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Edit Item"));
    btnOK->setObjectName(QStringLiteral("btnPublic"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // The renames come after connectSlotsByName, so the OK and Cancel slots stay bound to their
    // original names.
    JVWallName->setObjectName(QStringLiteral("editPublic"));
}

void KeyboardJVWallModDlg::SetWallInfo(const CNetKBJVWallInfo& info, const QList<int>& numbers)
{
    keyboardCode->setText(QString::number(info.kbNo));
    // The label comes from the model's WallLabel for this wall id, the same text the panel's table
    // shows.
    JVWallName->setText(JVWallInfoModelEx::WallLabel(info.wallId));
    // Taken as given, the list includes this entry's own number.
    m_listNumbers = numbers;
    m_llWallId = info.wallId;
}

void KeyboardJVWallModDlg::on_btnOK_clicked()
{
    keyboardCode->OnEditEnd();   // the range clamp, also when editing has not ended yet
    if (keyboardCode->text().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please input a keyboard number.")));
        return;
    }
    // The text is read again after OnEditEnd, so the clamped value is the one tested.
    const int n = keyboardCode->text().toInt();
    // The entry's own number is in the list too, so an unchanged number is refused.
    if (m_listNumbers.contains(n)) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("The keyboard number already exists. Please try again.")));
        return;
    }
    // Only wallId and kbNo are set here, and the panel replaces its stored entry with this record.
    CNetKBJVWallInfo info;
    info.wallId = m_llWallId;
    info.kbNo = n;
    // The signal goes out before accept, so the panel's copy is in place by the time its Exec call
    // returns.
    emit sendCurrentWallInfo(info);
    accept();
}

void KeyboardJVWallModDlg::on_btnCancel_clicked()
{
    // Closing without accepting makes ExecEditDialog return -1, and no message is shown.
    close();
}
