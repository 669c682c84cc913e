/*
 * Hosts the video-wall page as tabs: the operation form, plus the screen-control form for users
 * granted permission 7. It subscribes to wall, decoder and device service events. Update copies
 * the relevant ones and re-emits them through a queued connection, so OnReportEvent later routes
 * each type to the forms from this object's event loop. Device events are merged into one
 * pane-status refresh a second later.
 */
#include "wall_form.h"
#include "CServiceManager.h"
#include "wall_configform.h"
#include "wall_operateform.h"
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kEventAlarmChannel = 24;
constexpr int kEventDevices = 35;
constexpr int kEventDisplay = 41;
constexpr int kEventWall = 44;
constexpr int kEventScene = 46;
constexpr int kEventWnds = 47;
constexpr int kEventLeds = 48;
constexpr int kRefreshDelayMs = 1000;

// A carries a pointer to a list of EventIdItem stored as an integer; this reads the list back.
const std::list<EventIdItem>& itemsOf(const CEventBean* event)
{
    return *reinterpret_cast<const std::list<EventIdItem>*>(static_cast<quintptr>(event->A));
}

} // namespace

WallForm::WallForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("WallForm"));
    resize(909, 499);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_3"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_pTabs);
    m_pTabs->setCurrentIndex(-1);
    QMetaObject::connectSlotsByName(this);
    setWindowTitle(QString());

    // Queued, so each event from Update is handled later in this object's thread and the caller of
    // Update does not wait for it.
    connect(this, &WallForm::report_event, this, &WallForm::OnReportEvent, Qt::QueuedConnection);
    m_pOperate = new WallOperateForm(m_pTabs);
    m_pConfig = new WallConfigForm(m_pTabs);
    // Both forms start hidden; RefreshPage puts them into the tabs.
    m_pOperate->hide();
    m_pConfig->hide();
    m_bRefreshPending = 0;
    m_lstGroups = {EVENT_GROUP_WALL, EVENT_GROUP_DECODER, EVENT_GROUP_DEVICE};
    CServiceManager::GetInstance()->AttachServiceEvent(this, m_lstGroups);
}

WallForm::~WallForm()
{
    // Detaches with the same group list used to attach.
    CServiceManager::GetInstance()->DetachServiceEvent(this, m_lstGroups);
    delete m_pOperate;
    delete m_pConfig;
}

void WallForm::RefreshPage()
{
    // Tabs are rebuilt on every refresh, so the screen-control tab appears only while permission 7
    // is granted.
    m_pTabs->clear();
    m_pTabs->addTab(m_pOperate, tr("Operation"));
    m_pOperate->Refresh();
    if (CServiceManager::GetInstance()->SessionQueryUserPermission(7) != 0) {
        m_pConfig->RefreshWallList();
        m_pConfig->setVisible(true);
        m_pTabs->addTab(m_pConfig, tr("Screen Control"));
    } else {
        m_pConfig->hide();
    }
    m_pTabs->setCurrentIndex(0);
}

void WallForm::Update(CEventBean* event)
{
    if (!event)
        return;
    switch (event->type) {
    case kEventAlarmChannel:
    case kEventDevices:
    case kEventDisplay:
    case kEventWall:
        // The event is copied whole because the original stays with the caller; m_parcels holds
        // the copy until OnReportEvent takes it.
        emit report_event(m_parcels.Hold(new CEventBean(*event)));
        break;
    case kEventScene:
    case kEventWnds:
    case kEventLeds: {
        // For list events A points to the caller's list, so the list is copied too and A is
        // re-pointed to the copy; the deleter given to Hold frees both.
        auto* copy = new CEventBean(*event);
        auto* items = new std::list<EventIdItem>;
        // An A of 0 leaves an empty list, so OnReportEvent still has a valid list to walk.
        if (event->A != 0)
            *items = itemsOf(event);
        copy->A = static_cast<long long>(reinterpret_cast<quintptr>(items));
        emit report_event(m_parcels.Hold(copy, [](CEventBean* e) {
            delete reinterpret_cast<std::list<EventIdItem>*>(static_cast<quintptr>(e->A));
            delete e;
        }));
        break;
    }
    default:
        break;
    }
}

void WallForm::OnReportEvent(CEventBean* pEvent)
{
    // Taken back from m_parcels before handling; the event is deleted at the end.
    m_parcels.Take(pEvent);
    switch (pEvent->type) {
    case kEventAlarmChannel: {
        // Low half of the channel from A, high half from B.
        const quint64 low = static_cast<quint64>(pEvent->A) & 0xffffffffULL;
        const quint64 high = static_cast<quint64>(pEvent->B) & 0xffffffffULL;
        // E.g. A with low 32 bits 0x5 and B with low 32 bits 0x1 give channel 0x100000005.
        m_pOperate->PlayAlarmChn(static_cast<CHN_ID>(low | (high << 32)));
        break;
    }
    case kEventDevices:
        // A pending refresh absorbs later device events, e.g. five events within one second lead
        // to one RefreshPaneStatus.
        if (m_bRefreshPending == 0) {
            m_bRefreshPending = 1;
            QTimer::singleShot(kRefreshDelayMs, this, &WallForm::OnRefreshChn);
        }
        break;
    case kEventDisplay:
        m_pOperate->RefreshScreens();
        break;
    case kEventWall: {
        const WALL_ID wallId = pEvent->A;
        const int op = static_cast<int>(pEvent->B & 0xffffffffLL);
        // A wall id of 0 or less reloads every wall on both forms; a positive id passes the low 32
        // bits of B to both as the operation.
        if (wallId <= 0) {
            m_pOperate->ReloadWalls();
            m_pConfig->LoadWalls();
        } else {
            m_pOperate->OnWallEvent(wallId, op);
            m_pConfig->OnWallChanged(wallId, op);
        }
        break;
    }
    case kEventScene:
        // Each scene id is passed on its own with B as the operation, while window and LED events
        // hand over the whole list.
        for (const EventIdItem& item : itemsOf(pEvent))
            m_pOperate->OnSceneEvent(item.objectId, static_cast<int>(pEvent->B));
        break;
    case kEventWnds:
        m_pOperate->OnWndEvent(itemsOf(pEvent), static_cast<int>(pEvent->B));
        break;
    case kEventLeds:
        m_pOperate->OnLedEvent(itemsOf(pEvent), static_cast<int>(pEvent->B));
        break;
    default:
        break;
    }
    // List events own the copied list through A, so it is freed here before the event itself.
    if (pEvent->type == kEventScene || pEvent->type == kEventWnds || pEvent->type == kEventLeds)
        delete reinterpret_cast<std::list<EventIdItem>*>(static_cast<quintptr>(pEvent->A));
    delete pEvent;
}

void WallForm::OnRefreshChn()
{
    m_pOperate->RefreshPaneStatus();
    // Cleared after the refresh, so the next device event schedules a new one.
    m_bRefreshPending = 0;
}
