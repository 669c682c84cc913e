/*
 * Builds the dialog that names a map element, picks its picture and, for elements with a parent,
 * its icon color, then saves it through the service manager. The constructor lays out the widgets,
 * fills them from the element passed in and picks add or modify from its id. The OK handler checks
 * the name, the picture choice and that the picture decodes, and only then adds or modifies,
 * accepting on success; Cancel rejects without saving.
 */
#include "map_zoneedit.h"
#include "CServiceManager.h"
#include "custom_edit.h"
#include "map_picmanage.h"
#include "map_pointedit.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

MapZoneEdit::MapZoneEdit(CEmapPointBean& element, QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("MapZoneEdit"));
    resize(835, 508);
    auto* box = new QVBoxLayout(this);
    box->setObjectName(QStringLiteral("verticalLayout"));
    box->setSpacing(20);
    box->setContentsMargins(14, 44, 14, 20);
    m_picList = new MapPicManage(this);
    m_picList->setObjectName(QStringLiteral("oPicList"));
    box->addWidget(m_picList, 1);
    auto* row = new QHBoxLayout;
    row->setSpacing(50);
    auto* nameBox = new QHBoxLayout;
    nameBox->setSpacing(16);
    auto* label = new QLabel(tr("Map Name"), this);
    label->setObjectName(QStringLiteral("label"));
    m_nameEdit = new CustomEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("mapNameEdit"));
    nameBox->addWidget(label);
    nameBox->addWidget(m_nameEdit);
    auto* colorBox = new QHBoxLayout;
    colorBox->setSpacing(16);
    auto* label2 = new QLabel(tr("Icon Color"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    m_colorBox = new QComboBox(this);
    m_colorBox->setObjectName(QStringLiteral("cbxColor"));
    m_colorBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    colorBox->addWidget(label2);
    colorBox->addWidget(m_colorBox);
    row->addLayout(nameBox);
    row->addLayout(colorBox);
    box->addLayout(row);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_okBtn = new QPushButton(tr("OK"), this);
    m_okBtn->setObjectName(QStringLiteral("okBtn"));
    m_cancelBtn = new QPushButton(tr("Cancel"), this);
    m_cancelBtn->setObjectName(QStringLiteral("cancleBtn"));
    buttons->addWidget(m_okBtn);
    buttons->addWidget(m_cancelBtn);
    bottom->addLayout(buttons);
    box->addLayout(bottom);
    // Must run while the buttons still carry the names okBtn and cancleBtn, which on_okBtn_clicked
    // and on_cancleBtn_clicked match; the renaming just below leaves those connections in place.
    QMetaObject::connectSlotsByName(this);

    m_nameEdit->SetRule(EDIT_RULE_ANY, 64, 1);
    m_okBtn->setObjectName(QStringLiteral("btnOk"));
    m_cancelBtn->setObjectName(QStringLiteral("btnCancel"));
    setWindowTitle(tr("Add Map"));
    SetTitle(tr("Add Map"));
    m_colorBox->setView(new QListView(m_colorBox));
    // Locks the dialog at the 835 by 508 set by resize above, so the user cannot resize it.
    setFixedSize(size());
    m_nameEdit->setText(QString::fromStdString(element.name));
    m_picList->InitPicList(int(element.linkId));
    // Only elements with a parent get a color choice; for parentId 0 the combo stays empty and
    // disabled, so currentIndex is -1 and OK saves color 0.
    if (element.parentId != 0) {
        for (int i = 0; i < 7; ++i)
            m_colorBox->addItem(MapPointEdit::GetColorText(i), i);
        // findData gives -1 when the stored color is not one of 0 to 6, leaving no selection, and
        // OK then saves color 0.
        m_colorBox->setCurrentIndex(m_colorBox->findData(element.color));
    } else {
        m_colorBox->setEnabled(false);
    }
    m_element = element;
    // An id of -1 means a new element: the button reads Add and OK calls EmapAddElement; any other
    // id goes to EmapModifyElement.
    m_add = element.id == -1;
    m_okBtn->setText(m_add ? tr("Add") : tr("OK"));
}

void MapZoneEdit::on_okBtn_clicked()
{
    m_element.name = m_nameEdit->text().toStdString();
    if (m_element.name.empty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please enter the map name.")));
        return;
    }
    const int picId = m_picList->GetCurPicId();
    if (picId == -1) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select a picture.")));
        return;
    }
    m_element.linkId = picId;
    m_element.color = m_colorBox->currentIndex() >= 0 ? m_colorBox->currentData().toInt() : 0;
    CServiceManager* svc = CServiceManager::GetInstance();
    CEmapPic pic;
    // A nonzero result is an error code, shown as text, and stops the save before anything is
    // written.
    if (const int result = svc->PicGetElement(m_element.linkId, pic)) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(result)));
        return;
    }
    // The chosen picture must decode as a QImage before the element is saved; a null image aborts
    // with the memory message.
    if (QImage(pic.path).isNull()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Failed to load the image (insufficient memory).")));
        return;
    }
    // Zero means success; any other code is shown and the dialog stays open.
    const int result = m_add ? svc->EmapAddElement(m_element) : svc->EmapModifyElement(m_element);
    if (result != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(result)));
        return;
    }
    accept();
}

void MapZoneEdit::on_cancleBtn_clicked()
{
    reject();
}
