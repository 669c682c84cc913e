#include "wall_configform.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "wall_addwall_btn.h"
#include "wall_custommenu.h"
#include <QVBoxLayout>

WallConfigForm::WallConfigForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WallConfigForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pMenu = new WallCustomMenu(this);
    m_pMenu->HideAddButton();
    layout->addWidget(m_pMenu);
    layout->addStretch(1);
}

WallConfigForm::~WallConfigForm() = default;

void WallConfigForm::RefreshWallList()
{
    LoadWalls();
}

void WallConfigForm::ClearWalls()
{
    for (WallAddWallBtn* b : m_buttons) {
        m_pMenu->RemoveWidget(b);
        delete b;
    }
    m_buttons.clear();
    m_pMenu->Clear();
}

void WallConfigForm::LoadWalls()
{
    ClearWalls();
    std::list<CVideoWallInfo> walls;
    const int code = CServiceManager::GetInstance()->VideoWallGetList(walls);
    if (code != 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
        return;
    }
    for (const CVideoWallInfo& w : walls)
        if (w.wallType == VIDEO_WALL_KT)
            AddWall(w);
}

void WallConfigForm::AddWall(const CVideoWallInfo& wall)
{
    if (m_buttons.contains(wall.wallId))
        return;
    auto* button = new WallAddWallBtn(wall, false, this);
    m_buttons.insert(wall.wallId, button);
    m_pMenu->AddWallButton(button);
}

void WallConfigForm::RemoveWall(WALL_ID wallId)
{
    WallAddWallBtn* button = m_buttons.take(wallId);
    if (!button)
        return;
    m_pMenu->RemoveWallButton(button);
    delete button;
}

void WallConfigForm::OnWallChanged(WALL_ID wallId, int op)
{
    if (op == 1) {
        RemoveWall(wallId);
        return;
    }
    if (op != 0 && op != 2)
        return;
    CVideoWallInfo wall;
    if (CServiceManager::GetInstance()->VideoWallGetWall(wallId, wall) != 0) {
        QV_LOG(4, QStringLiteral("Failed to get added wall %1 info").arg(wallId));
        return;
    }
    if (op == 0) {
        if (wall.wallType == VIDEO_WALL_KT)
            AddWall(wall);
        return;
    }
    if (WallAddWallBtn* button = m_buttons.value(wallId)) {
        button->OnEditWallInfo(wall);
        m_pMenu->Refresh();
    }
}
