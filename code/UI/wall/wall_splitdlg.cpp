/*
 * Builds the splice dialog around a WallWnd grid and a WallLayout bar, and keeps the bar's splice
 * and unsplice buttons in step with the grid's selection. The constructor loads the scene's wall
 * into the grid. In mode 2 it fills the grid from the scene's own windows; otherwise it fills it
 * through LoadSceneWnds. Splice and unsplice change the grid and then recompute the buttons. OK
 * has the grid turn its blocks into windows, which go to the service unless mode is 2. GetScene
 * then merges those windows back into the copy of the given scene.
 */
#include "wall_splitdlg.h"
#include "wall_layout.h"
#include "wall_wnd.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

WallSplitDlg::WallSplitDlg(const CVideoWallScene& scene, int mode, QWidget* parent)
    : DialogEx(parent), m_oScene(scene), m_nMode(mode)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WallSplitDlg"));
    resize(754, 476);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(14, 50, 14, 9);
    auto* column = new QVBoxLayout();
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(10);
    layout->addLayout(column);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    column->addWidget(frame);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->setObjectName(QStringLiteral("verticalLayout"));
    inFrame->setSpacing(0);
    inFrame->setContentsMargins(0, 0, 0, 0);
    m_pWallWnd = new WallWnd(frame);
    m_pWallWnd->setObjectName(QStringLiteral("oWallWnd"));
    inFrame->addWidget(m_pWallWnd);
    m_pConfigCtrl = new WallLayout(frame);
    m_pConfigCtrl->setObjectName(QStringLiteral("oConfigCtrl"));
    m_pConfigCtrl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pConfigCtrl->setFixedHeight(40);
    inFrame->addWidget(m_pConfigCtrl);
    auto* bottom = new QHBoxLayout();
    bottom->setObjectName(QStringLiteral("horizontalLayout_4"));
    column->addLayout(bottom);
    auto* tip = new QLabel(tr("Note: Press Ctrl or drag your mouse to select."), this);
    tip->setObjectName(QStringLiteral("label"));
    bottom->addWidget(tip);
    bottom->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    setWindowTitle(tr("Splice Screens"));
    // connectSlotsByName wires on_btnOK_clicked and on_btnCancel_clicked through the object names
    // btnOK and btnCancel, so it must run while those names are still in place.
    QMetaObject::connectSlotsByName(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // Renaming after the connections are made leaves them working; only lookups by name see the
    // new names.
    tip->setObjectName(QStringLiteral("TipText"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    ok->setObjectName(QStringLiteral("btnOk"));

    // With wallId -1 nothing is loaded, the grid stays empty and GetScene hands the scene back
    // unchanged.
    if (scene.wallId != -1) {
        CServiceManager::GetInstance()->VideoWallGetWall(scene.wallId, m_oWallInfo);
        m_pWallWnd->SetWallInfo(m_oWallInfo);
        m_pWallWnd->SetSwapMode(false);
        // Called directly because select_changed is connected only at the end. Placed after
        // SetWallInfo, the grid's capability is read, and the initial button state depends on it.
        OnSelWndChanged();
        if (m_nMode == 2)
            m_pWallWnd->SetSceneWnds(scene.wnds);
        else
            m_pWallWnd->LoadSceneWnds();
    }
    connect(m_pConfigCtrl->SpliceButton(), &QPushButton::clicked, this, &WallSplitDlg::OnSplice);
    connect(m_pConfigCtrl->UnspliceButton(), &QPushButton::clicked, this, &WallSplitDlg::OnUnsplice);
    connect(m_pWallWnd, &WallWnd::select_changed, this, &WallSplitDlg::OnSelWndChanged);
}

WallSplitDlg::~WallSplitDlg() = default;

const CVideoWallScene& WallSplitDlg::GetScene() const
{
    // Without a wall the grid was never filled, so there are no windows to merge.
    if (m_oScene.wallId == -1)
        return m_oScene;
    // Kept windows keep their sub-windows.
    std::map<int32_t, const CVideoWallSceneWndBean*> given;
    // Taken as a copy so the pointers stored in given stay valid while m_oScene.wnds is replaced
    // below.
    std::list<CVideoWallSceneWndBean> old = m_oScene.wnds;
    for (const CVideoWallSceneWndBean& w : old)
        if (w.windowId >= 0)
            given.emplace(w.windowId, &w);
    std::list<CVideoWallSceneWndBean> wnds;
    for (const CVideoWallSceneWndInfo& info : m_pWallWnd->GetSceneWnds()) {
        CVideoWallSceneWndBean bean;
        auto it = info.windowId >= 0 ? given.find(info.windowId) : given.end();
        if (it != given.end())
            bean = *it->second;
        // Assigns only the base-class slice, so the bean's own fields from the matched old window
        // survive.
        static_cast<CVideoWallSceneWndInfo&>(bean) = info;
        wnds.push_back(bean);
    }
    // m_oScene is mutable, so this const getter rebuilds the window list on every call.
    m_oScene.wnds = wnds;
    return m_oScene;
}

void WallSplitDlg::OnSelWndChanged()
{
    bool supported = false, unsplice = false, enabled = false;
    // Recomputed after each selection change, splice and unsplice, because each of them changes
    // what the buttons may offer.
    m_pWallWnd->GetSpliceState(supported, unsplice, enabled);
    m_pConfigCtrl->SetSpliceButtons(supported, unsplice, enabled);
}

void WallSplitDlg::OnSplice()
{
    m_pWallWnd->SpliceScreens();
    OnSelWndChanged();
}

void WallSplitDlg::OnUnsplice()
{
    m_pWallWnd->UnspliceScreen();
    OnSelWndChanged();
}

void WallSplitDlg::on_btnOK_clicked()
{
    // Must run before accept. It fills the windows that GetScene later reads, and outside mode 2
    // it also sends deletions and additions to the service.
    m_pWallWnd->ApplySceneWnds(m_oWallInfo.wallId, m_nMode);
    accept();
}

void WallSplitDlg::on_btnCancel_clicked()
{
    reject();
}
