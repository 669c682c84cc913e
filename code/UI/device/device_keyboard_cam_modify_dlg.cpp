/*
 * Edits one keyboard camera entry. SetCamInfo fills in the number, the read-only camera name and
 * the stream choices for that camera's device. OK checks the number against the numbers in use,
 * then emits sendCurrentCamInfo and accepts. SetCamInfo must run before the dialog is shown,
 * because OK reads the camera id and number list it stores.
 */
#include "device_keyboard_cam_modify_dlg.h"
#include "CServiceManager.h"
#include "custom_edit.h"
#include "pop_info.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

KeyboardCamModifyDlg::KeyboardCamModifyDlg(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("KeyboardCamModifyDlg"));
    resize(318, 194);
    auto* layout = new QVBoxLayout(this);
    layout->addSpacing(30);
    auto* grid = new QGridLayout();
    label = new QLabel(tr("Keyboard No."), this);
    label->setObjectName(QStringLiteral("label"));
    keyboardCode = new CustomEdit(this);
    keyboardCode->setObjectName(QStringLiteral("keyboardCode"));
    label_2 = new QLabel(tr("Name"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    camName = new QLineEdit(this);
    camName->setObjectName(QStringLiteral("camName"));
    camName->setEnabled(false);
    label_3 = new QLabel(tr("Stream Type"), this);
    label_3->setObjectName(QStringLiteral("label_3"));
    cbxStreamType = new QComboBox(this);
    cbxStreamType->setObjectName(QStringLiteral("cbxStreamType"));
    grid->addWidget(label, 0, 0);
    grid->addWidget(keyboardCode, 0, 1);
    grid->addWidget(label_2, 1, 0);
    grid->addWidget(camName, 1, 1);
    grid->addWidget(label_3, 2, 0);
    grid->addWidget(cbxStreamType, 2, 1);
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
    // Binds on_btnOK_clicked and on_btnCancel_clicked by the names set above. btnOK is renamed
    // only after this call, which leaves its binding in place.
    QMetaObject::connectSlotsByName(this);

    keyboardCode->SetNumRange(99999999, 1);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Edit Item"));
    btnOK->setObjectName(QStringLiteral("btnPublic"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    camName->setObjectName(QStringLiteral("editPublic"));
    cbxStreamType->setView(new QListView(cbxStreamType));
}

void KeyboardCamModifyDlg::SetCamInfo(const CNetKBCameraInfo& info, const QList<int>& numbers)
{
    keyboardCode->setText(QString::number(info.kbNo));
    m_llCameraId = info.cameraId;
    CCameraBean camera;
    CServiceManager::GetInstance()->GroupGetCamera(info.cameraId, camera);
    camName->setText(QString::fromStdString(camera.name));
    // numbers holds the keyboard numbers already taken. The entry's own number is kept so that
    // leaving it unchanged does not count as a duplicate.
    m_listNumbers = numbers;
    m_nOwnNumber = info.kbNo;
    // The low 32 bits of the camera id, sign-extended, name its device.
    const long long device = static_cast<int32_t>(info.cameraId & 0xFFFFFFFF);
    // count stays 0 if the read fails, and that, like a count of 1, leaves only Main Stream.
    int count = 0;
    CServiceManager::GetInstance()->DevGetMaxStreamNum(device, &count);
    cbxStreamType->clear();
    cbxStreamType->addItem(tr("Main Stream"));
    if (count == 3) {
        cbxStreamType->addItem(tr("Sub Stream"));
        cbxStreamType->addItem(tr("Third Stream"));
    } else if (count == 2) {
        cbxStreamType->addItem(tr("Sub Stream"));
    }
    // The stored stream type is used as the item index, and one outside the list falls back to
    // Main. Example: type 2 on a two-stream device gives index 0.
    cbxStreamType->setCurrentIndex(info.streamType >= 0 && info.streamType < cbxStreamType->count() ? info.streamType : 0);
}

void KeyboardCamModifyDlg::on_btnOK_clicked()
{
    keyboardCode->OnEditEnd();   // the range clamp, also when editing has not ended yet
    if (keyboardCode->text().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please enter a keyboard number.")));
        return;
    }
    const int n = keyboardCode->text().toInt();
    // A number taken by another entry is refused; the entry's own number passes.
    if (n != m_nOwnNumber && m_listNumbers.contains(n)) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("The keyboard number already exists. Please try again.")));
        return;
    }
    CNetKBCameraInfo info;
    info.kbNo = n;
    // The combo index is stored as the stream type: 0 is main, 1 is sub and 2 is third.
    info.streamType = cbxStreamType->currentIndex();
    info.cameraId = m_llCameraId;
    // Emitted before accept, so receivers get the entry while the dialog is still open.
    emit sendCurrentCamInfo(info);
    accept();
}

void KeyboardCamModifyDlg::on_btnCancel_clicked()
{
    close();
}
