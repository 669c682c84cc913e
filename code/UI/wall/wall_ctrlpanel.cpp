#include "wall_ctrlpanel.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

WallCtrlPanel::WallCtrlPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(4);
    auto* bar = new QHBoxLayout;
    auto* bar2 = new QHBoxLayout;
    m_pSave = new QPushButton(tr("Save Scene"), this);
    m_pSplitJoint = new QPushButton(tr("Splice Screens"), this);
    m_pSortByPos = new QPushButton(tr("Renumber Windows"), this);
    m_pSave->setObjectName(QStringLiteral("btnSavePanel"));
    m_pSplitJoint->setObjectName(QStringLiteral("btnSplitJointPanel"));
    m_pSortByPos->setObjectName(QStringLiteral("btnSortByPosition"));
    bar->addWidget(m_pSave);
    bar->addWidget(m_pSplitJoint);
    bar->addWidget(m_pSortByPos);

    // Commands on the current canvas.
    auto* open = new QPushButton(tr("Open Window"), this);
    open->setObjectName(QStringLiteral("btnOpenWnd"));
    m_pSplit = new QComboBox(this);
    m_pSplit->setObjectName(QStringLiteral("cmbSplit"));
    m_pSplit->addItem(tr("Arrangement"), -1);
    for (int layoutId = 0; layoutId <= 21; ++layoutId)
        if (layoutId != 5)
            m_pSplit->addItem(layoutId == 21 ? tr("Custom") : tr("Arrangement %1").arg(layoutId), layoutId);
    auto* closeAll = new QPushButton(tr("Close All"), this);
    closeAll->setObjectName(QStringLiteral("btnCloseAll"));
    m_pShowType = new QPushButton(tr("Windows/LED"), this);
    m_pShowType->setObjectName(QStringLiteral("btnShowType"));
    m_pShowType->setCheckable(true);
    bar->addWidget(open);
    bar->addWidget(m_pSplit);
    bar->addWidget(closeAll);
    bar->addWidget(m_pShowType);
    struct Command { const char* name; QString text; std::function<void(WallScene*)> run; };
    const QList<Command> commands{
        {"btnStartAll", tr("Start All"), [](WallScene* s) { s->StartAllPlay(); }},
        {"btnStopAll", tr("Stop All"), [](WallScene* s) { s->StopAllPlay(); }},
        {"btnLockAll", tr("Lock All"), [](WallScene* s) { s->LockAllWnd(); }},
        {"btnUnlockAll", tr("Unlock All"), [](WallScene* s) { s->UnlockAllWnd(); }},
        {"btnMaxWnd", tr("Maximize"), [](WallScene* s) { s->MaxWnd(s->GetCurScreen()); }},
        {"btnAddLed", tr("Add LED"), [](WallScene* s) {
             QRect none(QPoint(0, 0), QPoint(0, 0));
             s->OnAddLed(none);
         }},
        {"btnLedOn", tr("LEDs On"), [](WallScene* s) { s->SetSelLedEnable(true); }},
        {"btnLedOff", tr("LEDs Off"), [](WallScene* s) { s->SetSelLedEnable(false); }},
        {"btnDelLeds", tr("Delete LEDs"), [](WallScene* s) { s->CloseAllLed(); }},
        {"btnPlayback", tr("Playback"), [](WallScene* s) {
             if (WallPane* p = s->GetCurPane())
                 p->OnSearchRecord();
         }},
        {"btnWndInfo", tr("Window Info"), [](WallScene* s) {
             if (WallPane* p = s->GetCurPane())
                 p->OnWndInfo();
         }},
    };
    for (const Command& c : commands) {
        auto* b = new QPushButton(c.text, this);
        b->setObjectName(QString::fromLatin1(c.name));
        (bar2->count() > 0 || QByteArray(c.name) == "btnAddLed" ? bar2 : bar)->addWidget(b);
        const auto run = c.run;
        connect(b, &QPushButton::clicked, this, [this, run]() {
            if (m_pScene)
                run(m_pScene);
        });
    }
    bar->addStretch(1);
    bar2->addStretch(1);
    layout->addLayout(bar);
    layout->addLayout(bar2);

    connect(open, &QPushButton::clicked, this, [this]() {
        if (m_pScene)
            m_pScene->OpenWndByCoord();
    });
    connect(closeAll, &QPushButton::clicked, this, [this]() {
        if (m_pScene)
            m_pScene->CloseAllWnd();
    });
    connect(m_pShowType, &QPushButton::toggled, this, [this](bool led) {
        if (m_pScene)
            m_pScene->SetShowType(led ? 1 : 0);
    });
    connect(m_pSplit, QOverload<int>::of(&QComboBox::activated), this, &WallCtrlPanel::OnSplit);
    setEnabled(false);
}

WallCtrlPanel::~WallCtrlPanel() = default;

void WallCtrlPanel::SetWallInfo(WallScene* scene)
{
    m_pScene = scene;
    setEnabled(scene && scene->GetWallInfo()->wallId > 0);
    if (scene)
        m_pShowType->setChecked(scene->GetShowType() == 1);
}

WallScene* WallCtrlPanel::GetScene() const
{
    return m_pScene;
}

WallPane* WallCtrlPanel::GetCurPane() const
{
    return m_pCurPane;
}

void WallCtrlPanel::SetCurPane(WallPane* pane)
{
    m_pCurPane = pane;
}

void WallCtrlPanel::HideLedTab()
{
    m_pShowType->hide();
    for (const char* name : {"btnAddLed", "btnLedOn", "btnLedOff", "btnDelLeds"})
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name)))
            b->hide();
}

void WallCtrlPanel::OnFinishPlayback(WallPane* pane)
{
    if (pane != m_pCurPane)
        return;
}

void WallCtrlPanel::OnRefreshPlayTime(N_TIME_T, WallPane* pane)
{
    if (pane != m_pCurPane)
        return;
}

void WallCtrlPanel::OnSplit(int index)
{
    const int layoutId = m_pSplit->itemData(index).toInt();
    m_pSplit->setCurrentIndex(0);
    if (layoutId >= 0 && m_pScene)
        m_pScene->SplitScene(static_cast<VIDEO_LAYOUT_E>(layoutId));
}
