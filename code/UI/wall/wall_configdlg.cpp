#include "wall_configdlg.h"
#include "CServiceManager.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

WallConfigDlg::WallConfigDlg(int wallKind, WallScene* canvas, WALL_ID wallId, QWidget* parent)
    : DialogEx(parent), m_nWallKind(wallKind), m_lWallId(wallId), m_bAddMode(wallId == -1), m_pCanvas(canvas)
{
    setWindowTitle(tr("Video Wall  Info"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_pOk = new QPushButton(tr("OK"), this);
    m_pOk->setObjectName(QStringLiteral("btnOK"));
    m_pCancel = new QPushButton(tr("Cancel"), this);
    m_pCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    layout->addStretch();
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    m_pOk->setObjectName(QStringLiteral("btnOk"));

    m_oWallInfo.wallType = m_nWallKind;
    if (!m_bAddMode)
        CServiceManager::GetInstance()->VideoWallGetWall(m_lWallId, m_oWallInfo);
}

WallConfigDlg::~WallConfigDlg() = default;

void WallConfigDlg::on_btnOK_clicked()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    const int code = m_bAddMode ? svc->VideoWallAddWall(m_oWallInfo) : svc->VideoWallEditWall(m_oWallInfo);
    if (code != 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
        return;
    }
    accept();
}

void WallConfigDlg::on_btnCancel_clicked()
{
    reject();
}
