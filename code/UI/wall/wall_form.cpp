#include "wall_form.h"
#include "CServiceManager.h"
#include "tree_device_panel.h"
#include "wall_alarm_kt_ini.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_screen.h"
#include <QSplitter>
#include <QComboBox>
#include <functional>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr int kEventWnds = 47;
constexpr int kEventLeds = 48;
constexpr int kEventAlarmChannel = 24;
}

WallForm::WallForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("WallForm"));
    qRegisterMetaType<QList<EventIdItem>>("QList<EventIdItem>");
    qRegisterMetaType<CHN_ID>("CHN_ID");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    auto* bar = new QHBoxLayout();
    m_pWalls = new QComboBox(this);
    m_pWalls->setObjectName(QStringLiteral("cmbWall"));
    m_pWalls->setMinimumWidth(180);
    m_pOpen = new QPushButton(tr("Open Window"), this);
    m_pOpen->setObjectName(QStringLiteral("btnOpenWnd"));
    m_pSplit = new QComboBox(this);
    m_pSplit->setObjectName(QStringLiteral("cmbSplit"));
    m_pSplit->addItem(tr("Arrangement"), -1);
    for (int layout = 0; layout <= 21; ++layout)
        if (layout != 5)
            m_pSplit->addItem(layout == 21 ? tr("Custom") : tr("Arrangement %1").arg(layout), layout);
    m_pCloseAll = new QPushButton(tr("Close All"), this);
    m_pCloseAll->setObjectName(QStringLiteral("btnCloseAll"));
    m_pShowType = new QPushButton(tr("Windows/LED"), this);
    m_pShowType->setObjectName(QStringLiteral("btnShowType"));
    m_pShowType->setCheckable(true);
    bar->addWidget(m_pWalls);
    bar->addWidget(m_pOpen);
    bar->addWidget(m_pSplit);
    bar->addWidget(m_pCloseAll);
    bar->addWidget(m_pShowType);
    // Commands on the whole canvas and on the selected sub-window.
    struct Command { const char* name; QString text; std::function<void(WallScene*)> run; };
    const QList<Command> commands{
        {"btnStartAll", tr("Start All"), [](WallScene* s) { s->StartAllPlay(); }},
        {"btnStopAll", tr("Stop All"), [](WallScene* s) { s->StopAllPlay(); }},
        {"btnSortByPos", tr("Renumber"), [](WallScene* s) { s->SortByPos(); }},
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
    // LED strip and sub-window commands on a second row, so both rows fit the page.
    auto* bar2 = new QHBoxLayout();
    for (const Command& c : commands) {
        auto* b = new QPushButton(c.text, this);
        b->setObjectName(QString::fromLatin1(c.name));
        (QByteArray(c.name) == "btnAddLed" || bar2->count() > 0 ? bar2 : bar)->addWidget(b);
        const auto run = c.run;
        connect(b, &QPushButton::clicked, this, [this, run]() {
            if (WallScene* s = CurrentScene())
                run(s);
        });
    }
    bar->addStretch(1);
    bar2->addStretch(1);
    layout->addLayout(bar);
    layout->addLayout(bar2);
    auto* split = new QSplitter(Qt::Horizontal, this);
    m_pTree = new DevicePanel(split);
    m_pTree->setObjectName(QStringLiteral("oDeviceTree"));
    m_pTree->InitTree(false, true, false, false);
    m_pStack = new QStackedWidget(split);
    split->addWidget(m_pTree);
    split->addWidget(m_pStack);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 1000});
    layout->addWidget(split, 1);

    connect(m_pWalls, QOverload<int>::of(&QComboBox::currentIndexChanged), m_pStack, &QStackedWidget::setCurrentIndex);
    connect(m_pOpen, &QPushButton::clicked, this, [this]() {
        if (WallScene* s = CurrentScene())
            s->OpenWndByCoord();
    });
    connect(m_pCloseAll, &QPushButton::clicked, this, [this]() {
        if (WallScene* s = CurrentScene())
            s->CloseAllWnd();
    });
    connect(m_pShowType, &QPushButton::toggled, this, [this](bool led) {
        for (WallScene* s : m_scenes)
            s->SetShowType(led ? 1 : 0);
    });
    connect(m_pSplit, QOverload<int>::of(&QComboBox::activated), this, &WallForm::OnSplit);
    connect(this, &WallForm::wall_event, this, &WallForm::OnWallEvent, Qt::QueuedConnection);
    connect(this, &WallForm::alarm_channel, this, &WallForm::OnAlarmChannel, Qt::QueuedConnection);
    m_bAttached = CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_WALL) == 0;
}

WallForm::~WallForm()
{
    if (m_bAttached)
        CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_WALL);
}

void WallForm::Update(CEventBean* event)
{
    if (event && event->type == kEventAlarmChannel) {
        // The channel id: low half from A, high half from B.
        const auto low = static_cast<quint64>(event->A) & 0xffffffffULL;
        const auto high = static_cast<quint64>(event->B) & 0xffffffffULL;
        emit alarm_channel(static_cast<CHN_ID>(low | (high << 32)));
        return;
    }
    if (!event || (event->type != kEventWnds && event->type != kEventLeds) || event->A == 0)
        return;
    const auto* list = reinterpret_cast<const std::list<EventIdItem>*>(static_cast<quintptr>(event->A));
    QList<EventIdItem> items;
    for (const EventIdItem& item : *list)
        items.append(item);
    emit wall_event(event->type, static_cast<int>(event->B), items);
}

void WallForm::OnWallEvent(int type, int operation, QList<EventIdItem> items)
{
    const std::list<EventIdItem> list(items.begin(), items.end());
    for (WallScene* s : m_scenes) {
        const bool applied = type == kEventWnds ? s->OnWndChanged(list, operation) : s->OnLedChanged(list, operation);
        if (applied)
            break;
    }
}

void WallForm::OnAlarmChannel(CHN_ID channel)
{
    CAlarmKTWallIni* ini = CAlarmKTWallIni::GetInstance();
    ini->Read(1);
    for (WallScene* s : m_scenes) {
        if (s->GetWallInfo()->wallId != ini->TVWallId)
            continue;
        for (WallScreen* w : s->GetScreens())
            if (static_cast<long long>(w->WndRecord().windowId) == ini->WndId) {
                w->PlayAlarmChn(channel);
                return;
            }
    }
}

void WallForm::OnAlarmScreenChanged()
{
    auto* from = qobject_cast<WallScene*>(sender());
    WallScreen* marked = from ? from->GetCurScreen() : nullptr;
    if (!marked)
        return;
    for (WallScene* s : m_scenes)
        s->ClearAlarmWnds();
    marked->SetAlarmWnd(true);
}

void WallForm::OnSplit(int index)
{
    const int layout = m_pSplit->itemData(index).toInt();
    m_pSplit->setCurrentIndex(0);
    if (layout < 0)
        return;
    if (WallScene* s = CurrentScene())
        s->SplitScene(static_cast<VIDEO_LAYOUT_E>(layout));
}

WallScene* WallForm::CurrentScene() const
{
    const int i = m_pStack->currentIndex();
    return i >= 0 && i < m_scenes.size() ? m_scenes[i] : nullptr;
}

bool WallForm::SelectWall(const QString& name)
{
    const int i = m_pWalls->findText(name);
    if (i < 0)
        return false;
    m_pWalls->setCurrentIndex(i);
    return true;
}

void WallForm::LoadWalls()
{
    const QString current = m_pWalls->currentText();
    for (WallScene* s : m_scenes) {
        m_pStack->removeWidget(s);
        delete s;
    }
    m_scenes.clear();
    m_pWalls->blockSignals(true);
    m_pWalls->clear();
    std::list<CVideoWallInfo> walls;
    CServiceManager::GetInstance()->VideoWallGetList(walls);
    for (CVideoWallInfo& w : walls) {
        CPMRCapability cap;
        CServiceManager::GetInstance()->VideoWallGetCap(w, cap);
        auto* scene = new WallScene(true, m_pStack);
        scene->SetCanvasMode(1);
        connect(scene, &WallScene::alarm_screen_changed, this, &WallForm::OnAlarmScreenChanged);
        m_pStack->addWidget(scene);
        scene->SetWallInfo(w, cap);
        scene->ReloadCurScene();
        if (m_pShowType->isChecked())
            scene->SetShowType(1);
        m_scenes.append(scene);
        m_pWalls->addItem(QString::fromStdString(w.name), w.wallId);
    }
    m_pWalls->blockSignals(false);
    const int i = std::max(0, m_pWalls->findText(current));
    m_pWalls->setCurrentIndex(i);
    m_pStack->setCurrentIndex(i);
}

void WallForm::RefreshPage()
{
    LoadWalls();
}
