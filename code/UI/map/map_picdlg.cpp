/*
 * A dialog that pairs a multi-select picture list with a Delete button and a Close button.
 * connectSlotsByName binds on_btnDel_clicked and on_okBtn_clicked to btnDel and okBtn by the names
 * they have at that moment. Delete collects the selected ids, asks for confirmation, sends the ids
 * to the service as one batch, shows the batch result, and removes from the list only the rows
 * whose own result is zero.
 */
#include "map_picdlg.h"
#include "CServiceManager.h"
#include "custom_iconbtn.h"
#include "map_picmanage.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

MapPicDlg::MapPicDlg(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("MapPicDlg"));
    resize(835, 500);
    setMinimumWidth(835);
    setWindowTitle(tr("Picture Management"));
    SetTitle(tr("Picture Management"));
    auto* box = new QVBoxLayout(this);
    box->setObjectName(QStringLiteral("verticalLayout"));
    box->setSpacing(20);
    box->setContentsMargins(14, 40, 14, 20);
    auto* inner = new QVBoxLayout;
    inner->setSpacing(6);
    auto* top = new QHBoxLayout;
    m_btnDel = new CustomIconBtn(this);
    m_btnDel->setObjectName(QStringLiteral("btnDel"));
    m_btnDel->setText(tr("Delete"));
    m_btnDel->setFixedHeight(30);
    m_btnDel->setIconSize(QSize(24, 24));
    top->addWidget(m_btnDel);
    top->addStretch(1);
    inner->addLayout(top);
    m_picList = new MapPicManage(this);
    m_picList->setObjectName(QStringLiteral("oPicList"));
    m_picList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    inner->addWidget(m_picList, 1);
    box->addLayout(inner, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    bottom->addStretch(1);
    m_okBtn = new QPushButton(tr("Close"), this);
    m_okBtn->setObjectName(QStringLiteral("okBtn"));
    bottom->addWidget(m_okBtn);
    bottom->addStretch(1);
    box->addLayout(bottom);
    QMetaObject::connectSlotsByName(this);

    m_picList->SetMultiSelect();
    // selId -1 is the id of the add entry, so the add entry becomes the current row and no stored
    // picture does.
    m_picList->InitPicList(-1);
    m_btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"), QString());
    // The rename comes after the slots are connected, so on_okBtn_clicked stays bound while the
    // button takes its new name.
    m_okBtn->setObjectName(QStringLiteral("btnCancel"));
}

void MapPicDlg::on_btnDel_clicked()
{
    QList<int> ids;
    m_picList->GetSelPicIds(ids);
    if (ids.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select at least one picture.")));
        return;
    }
    // Only a return of 1 goes on; any other answer cancels the deletion.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Deleting the picture will remove all related maps. Continue?")) != 1)
        return;
    std::list<CBatchTaskResult> rows;
    for (int id : ids) {
        CBatchTaskResult row;
        row.id = id;
        rows.push_back(row);
    }
    const int result = CServiceManager::GetInstance()->PicDelElements(rows);
    // A non-zero result means the whole call failed: nothing is removed and no per-row results are
    // shown.
    if (result != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(result)));
        return;
    }
    PopInfo::GetInstance()->ShowBatchResult(rows, false);
    // Rows with a non-zero result stay in the list, so a partly failed batch leaves those pictures
    // visible.
    for (const CBatchTaskResult& row : rows)
        if (row.result == 0)
            m_picList->RemovePic(int(row.id));
}

void MapPicDlg::on_okBtn_clicked()
{
    reject();
}
