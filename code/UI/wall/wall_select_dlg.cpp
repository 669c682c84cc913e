/*
 * Builds the wall picker and drives it. The constructor fills the combo box with the service's
 * walls, gives each item its wall id as data, and leaves nothing chosen. Activating a wall loads
 * that wall's capability and current scene into the canvas. OK stores the canvas's current pane in
 * a guarded pointer and accepts only when such a pane exists. After the dialog closes,
 * GetSelectedWnd and PlayOnSelected work on that stored pane, so they give null or false until OK
 * has succeeded.
 */
#include "wall_select_dlg.h"
#include "CServiceManager.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

WallSelectDlg::WallSelectDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Select Video Wall"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(743, 587);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    auto* top = new QHBoxLayout();
    auto* label = new QLabel(tr("Video Wall"), this);
    label->setObjectName(QStringLiteral("label"));
    m_pWalls = new QComboBox(this);
    m_pWalls->setObjectName(QStringLiteral("cbxWall"));
    m_pWalls->setMinimumWidth(200);
    m_pWalls->setView(new QListView(m_pWalls));
    top->addWidget(label);
    top->addWidget(m_pWalls);
    top->addStretch(1);
    layout->addLayout(top);
    m_pCanvas = new WallScene(false, this);
    m_pCanvas->setObjectName(QStringLiteral("oWallArea"));
    layout->addWidget(m_pCanvas, 1);
    auto* bottom = new QHBoxLayout();
    m_pOk = new QPushButton(tr("OK"), this);
    m_pCancel = new QPushButton(tr("Cancel"), this);
    bottom->addStretch(1);
    bottom->addWidget(m_pOk);
    bottom->addWidget(m_pCancel);
    bottom->addStretch(1);
    layout->addLayout(bottom);
    connect(m_pOk, &QPushButton::clicked, this, &WallSelectDlg::on_btnOK_clicked);
    connect(m_pCancel, &QPushButton::clicked, this, &WallSelectDlg::on_btnCancel_clicked);
    m_pOk->setObjectName(QStringLiteral("btnOk"));
    m_pCancel->setObjectName(QStringLiteral("btnCancel"));

    // Mode 0 is the display-only mode that WallVideoWall also falls back to when walls may not be
    // operated.
    m_pCanvas->SetCanvasMode(0);
    m_pWalls->clear();
    std::list<CVideoWallInfo> walls;
    CServiceManager::GetInstance()->VideoWallGetList(walls);
    for (const CVideoWallInfo& w : walls)
        m_pWalls->addItem(QString::fromStdString(w.name), QVariant::fromValue<qlonglong>(w.wallId));
    // Index -1 leaves the combo empty, so the user has to activate a wall. The activated signal
    // fires on every user choice, even the same wall again, and each time it reloads that wall's
    // scene.
    m_pWalls->setCurrentIndex(-1);
    m_pSelected = nullptr;
    connect(m_pWalls, QOverload<int>::of(&QComboBox::activated), this, &WallSelectDlg::OnSelWall);
}

void WallSelectDlg::OnSelWall(int index)
{
    // The wall id arrives as the qlonglong item data set in the constructor.
    const WALL_ID id = m_pWalls->itemData(index).toLongLong();
    CServiceManager* svc = CServiceManager::GetInstance();
    CVideoWallInfo wall;
    int r = svc->VideoWallGetWall(id, wall);
    // On an error from either service read the text is shown and the canvas keeps whatever scene
    // it showed before.
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        return;
    }
    CPMRCapability cap;
    svc->VideoWallGetCap(wall, cap);
    CVideoWallScene scene;
    r = svc->VideoWallGetCurScene(wall.wallId, static_cast<tagVideoWallType>(wall.wallType), scene);
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        return;
    }
    // Shown only to pick from: windows held in place, no LED strips.
    for (CVideoWallSceneWndBean& w : scene.wnds)
        w.locked = 1;
    scene.leds.clear();
    // Wall info and capability are handed over before LoadScene, in the same order
    // WallVideoWall::SetWallInfo uses before ReloadCurScene.
    m_pCanvas->SetWallInfo(wall, cap);
    m_pCanvas->LoadScene(scene);
}

void WallSelectDlg::on_btnOK_clicked()
{
    // When the canvas has no current pane the dialog stays open with a hint instead of accepting.
    m_pSelected = m_pCanvas->GetCurPane();
    if (m_pSelected) {
        accept();
        return;
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select a window that is bound to a decoding channel.")));
}

void WallSelectDlg::on_btnCancel_clicked()
{
    reject();
}

WallPane* WallSelectDlg::GetSelectedWnd() const
{
    // QPointer reads null once the pane object is destroyed after selection.
    return m_pSelected;
}

bool WallSelectDlg::PlayOnSelected(N_HWND liveWindow)
{
    // Returns false when OK never stored a pane, and also when the stored pane has since been
    // destroyed.
    if (!m_pSelected)
        return false;
    m_pSelected->PlayTransByWnd(liveWindow);
    return true;
}
