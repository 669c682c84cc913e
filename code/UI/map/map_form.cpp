/*
 * Assembles the map page: a bar with the Map and Edit Map mode buttons, a left column with picture
 * management, the map relation tree and the channel tree widget, and a right side with the edit
 * and preview toolbars above the MapWidget. The constructor wires the toolbars, filter checks and
 * trees to MapWidget slots, and wires MapWidget's signals back to slots here that set button
 * states. m_review holds the mode and decides whether drops are accepted and which toolbar shows.
 * Service events arrive through Update, which keeps the relevant ones and hands copies to
 * OnReportEvent over a queued connection.
 */
#include "map_form.h"
#include "CServiceManager.h"
#include "custom_check.h"
#include "custom_iconbtn.h"
#include "map_picdlg.h"
#include "map_relation.h"
#include "map_treewdt.h"
#include "map_widget.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "uiseam.h"
#include "widget_form.h"
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <QHideEvent>
#include <QShowEvent>

namespace {
// Service event types tested by Update and OnReportEvent.
constexpr int kEventMapChanged = 53;
constexpr int kEventAlarmState = 54;
constexpr int kEventMapsChanged = 58;
constexpr int kEventDeviceAdded = 34;
constexpr int kEventResourceTree = 35;
// Permission numbers passed to SessionQueryUserPermission.
constexpr int kPermEdit = 3;
constexpr int kPermView = 4;

CServiceManager* svc()
{
    return CServiceManager::GetInstance();
}

// Text button with 24-pixel icons, used for every toolbar action.
CustomIconBtn* iconButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new CustomIconBtn(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setIconSize(QSize(24, 24));
    return b;
}
} // namespace

MapForm::MapForm(QWidget* parent) : PageForm(parent)
{
    // Every widget is built first, because all the connections below need them to exist.
    BuildForm();
    // The left column keeps its width when the page resizes; the map side takes up the change.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);

    connect(m_mapTreeWdt, &MapTreeWdt::filter_map, m_view, QOverload<QList<CHN_TYPE_E>&>::of(&MapWidget::OnFilterMap));
    connect(m_mapRelation, &MapRelation::sel_map, m_view, &MapWidget::goToSelfMap);
    connect(m_mapRelation, &MapRelation::find_point, m_view, &MapWidget::FindItem);
    connect(m_view, &MapWidget::current_map, m_mapRelation, &MapRelation::OnSetCurrentMap);
    connect(m_btnAddArea, &QPushButton::clicked, m_view, &MapWidget::onAddArea);
    connect(m_btnEdit, &QPushButton::clicked, m_view, &MapWidget::onEdit);
    connect(m_btnDel, &QPushButton::clicked, m_view, &MapWidget::onDel);
    connect(m_btnSel, &QPushButton::clicked, m_view, &MapWidget::OnSelect);
    connect(m_btnClearSel, &QPushButton::clicked, m_view, &MapWidget::OnClearSel);
    connect(m_btnClearAlarm, &QPushButton::clicked, m_view, &MapWidget::OnClearAlarm);
    connect(m_cbAlarm, QOverload<bool>::of(&CustomCheck::clicked), m_view, &MapWidget::OnAlarmFilter);
    connect(m_cbVideo, QOverload<bool>::of(&CustomCheck::clicked), m_view, &MapWidget::OnVideoFilter);
    connect(m_cbDoor, QOverload<bool>::of(&CustomCheck::clicked), m_view, &MapWidget::OnDoorFilter);
    connect(this, &MapForm::closeAllLiveWdt, m_view, &MapWidget::closeAllLiveWdtSlot);
    connect(this, &MapForm::close_playback, m_view, &MapWidget::ClosePlaybackSlot);
    connect(this, &MapForm::sel_map, m_view, &MapWidget::goToSelfMap);
    connect(this, &MapForm::find_point, m_view, &MapWidget::FindItem);
    connect(m_view, &MapWidget::root_map_exist, this, &MapForm::setBtnState);
    connect(m_view, &MapWidget::openVideo, this, &MapForm::openVideoSlot);
    connect(m_view, &MapWidget::updateCloseAll, this, &MapForm::OnUpdateCloseAllStatus);
    connect(m_view, &MapWidget::setBtnVisible, this, &MapForm::OnSetBtnVisible);
    connect(m_view, &MapWidget::setSelChecked, this, &MapForm::OnSelChecked);
    connect(m_view, &MapWidget::setVideoCheck, this, &MapForm::OnVideoCheck);
    connect(m_view, &MapWidget::setAlarmCheck, this, &MapForm::OnAlarmCheck);
    connect(m_view, &MapWidget::setDoorCheck, this, &MapForm::OnDoorCheck);

    m_btnSel->setCheckable(true);
    m_btnClearSel->setEnabled(false);

    m_btnAddArea->SetIcons(QStringLiteral(":/pic/button/add_area_normal.png"), QStringLiteral(":/pic/button/add_area_active.png"), QString());
    m_btnEdit->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QStringLiteral(":/pic/button/edit_active.png"), QString());
    m_btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"), QString());
    m_btnSel->SetIcons(QStringLiteral(":/pic/button/sel_normal.png"), QStringLiteral(":/pic/button/sel_active.png"), QString());
    m_btnClearSel->SetIcons(QStringLiteral(":/pic/button/close_all_normal.png"), QStringLiteral(":/pic/button/close_all_active.png"), QString());
    m_btnClearAlarm->SetIcons(QStringLiteral(":/pic/button/clear_alarm_normal.png"), QStringLiteral(":/pic/button/clear_alarm_active.png"), QString());
    m_btnPicManage->setIcon(QIcon(QStringLiteral(":/pic/minibtn/pic_manage.png")));
    m_reviewMapBtn->setObjectName(QStringLiteral("CustomTabBtn2"));
    m_editMapBtn->setObjectName(QStringLiteral("CustomTabBtn2"));
    m_frameLeft->setObjectName(QStringLiteral("PanelBackgroud"));
    m_frameMapRightTop->setObjectName(QStringLiteral("PanelBackgroud"));
    m_mapSplitterRight->setObjectName(QStringLiteral("PanelBackgroud1"));
    m_btnPicManage->setObjectName(QStringLiteral("btnStep"));
    m_cbVideo->setChecked(true);
    m_cbAlarm->setChecked(true);
    m_cbDoor->setChecked(true);
    m_reviewMapBtn->setCheckable(true);
    m_editMapBtn->setCheckable(true);
    // The group is exclusive, so checking one mode button unchecks the other. It has no parent, so
    // the destructor deletes it.
    m_modeGroup = new QButtonGroup;
    m_modeGroup->setExclusive(true);
    m_modeGroup->addButton(m_reviewMapBtn);
    m_modeGroup->addButton(m_editMapBtn);

    m_shown = false;
    // Drops stay off until editClicked or setBtnState find edit mode with a root map.
    m_view->setAcceptDrops(false);
    m_noRootMap = true;

    // Registered so the CEventBean* argument can travel through the queued connection below.
    qRegisterMetaType<CEventBean*>("CEventBean*");
    connect(this, &MapForm::report_event, this, &MapForm::OnReportEvent, Qt::QueuedConnection);
    // ReloadPage runs before the page attaches to service events, so the mode and map are set
    // before any event can arrive.
    ReloadPage();
    m_cbAlarm->hide();
    m_cbDoor->hide();
    // Only these two groups are attached, and the destructor detaches the same m_groups.
    m_groups = {EVENT_GROUP_EMAP, EVENT_GROUP_DEVICE};
    svc()->AttachServiceEvent(this, m_groups);
}

MapForm::~MapForm()
{
    svc()->DetachServiceEvent(this, m_groups);
    delete m_modeGroup;
}

void MapForm::BuildForm()
{
    setObjectName(QStringLiteral("MapForm"));
    resize(1118, 551);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(5, 5, 5, 5);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedHeight(32);
    frame->setFrameShape(QFrame::NoFrame);
    auto* frameBox = new QHBoxLayout(frame);
    frameBox->setContentsMargins(0, 0, 0, 0);
    m_frameMapRightTop = new QFrame(frame);
    m_frameMapRightTop->setObjectName(QStringLiteral("frameMapRightTop"));
    frameBox->addWidget(m_frameMapRightTop);
    auto* topBox = new QHBoxLayout(m_frameMapRightTop);
    topBox->setContentsMargins(0, 0, 0, 0);
    auto* mapLeftTopFrame = new QFrame(m_frameMapRightTop);
    mapLeftTopFrame->setObjectName(QStringLiteral("mapLeftTopFrame"));
    topBox->addWidget(mapLeftTopFrame);
    auto* modeBox = new QHBoxLayout(mapLeftTopFrame);
    modeBox->setSpacing(4);
    modeBox->setContentsMargins(5, 0, 0, 0);
    m_reviewMapBtn = new QPushButton(tr("Map"), mapLeftTopFrame);
    m_reviewMapBtn->setObjectName(QStringLiteral("reviewMapBtn"));
    // At least 79 wide, wider when the caption needs it.
    m_reviewMapBtn->setMinimumWidth(79);
    m_reviewMapBtn->setFixedHeight(25);
    m_editMapBtn = new QPushButton(tr("Edit Map"), mapLeftTopFrame);
    m_editMapBtn->setObjectName(QStringLiteral("editMapBtn"));
    // At least 79 wide, wider when the caption needs it.
    m_editMapBtn->setMinimumWidth(79);
    m_editMapBtn->setFixedHeight(25);
    modeBox->addWidget(m_reviewMapBtn);
    modeBox->addWidget(m_editMapBtn);
    modeBox->addStretch(1);
    grid->addWidget(frame, 0, 0);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setFrameShape(QFrame::NoFrame);
    m_splitter->setHandleWidth(3);
    grid->addWidget(m_splitter, 1, 0);

    m_frameLeft = new QFrame(m_splitter);
    m_frameLeft->setObjectName(QStringLiteral("frameLeft"));
    m_frameLeft->setMinimumWidth(200);
    auto* left = new QVBoxLayout(m_frameLeft);
    left->setContentsMargins(1, 1, 1, 1);
    left->setSpacing(0);
    m_oPic = new QFrame(m_frameLeft);
    m_oPic->setObjectName(QStringLiteral("oPic"));
    auto* picBox = new QHBoxLayout(m_oPic);
    picBox->setContentsMargins(0, 3, 0, 3);
    m_btnPicManage = new QPushButton(tr("Picture Management"), m_oPic);
    m_btnPicManage->setObjectName(QStringLiteral("btnPicManage"));
    picBox->addWidget(m_btnPicManage);
    left->addWidget(m_oPic);
    m_mapRelation = new MapRelation(m_frameLeft);
    left->addWidget(m_mapRelation, 1);
    m_mapTreeWdt = new MapTreeWdt(m_frameLeft);
    left->addWidget(m_mapTreeWdt, 1);
    m_splitter->addWidget(m_frameLeft);

    m_mapSplitterRight = new QWidget(m_splitter);
    m_mapSplitterRight->setObjectName(QStringLiteral("mapSplitterRight"));
    auto* right = new QVBoxLayout(m_mapSplitterRight);
    right->setSpacing(0);
    right->setContentsMargins(0, 0, 0, 0);
    auto* oper = new QFrame(m_mapSplitterRight);
    oper->setObjectName(QStringLiteral("OperBtnFrame"));
    auto* operBox = new QHBoxLayout(oper);
    operBox->setContentsMargins(0, 0, 0, 0);
    m_editPanel = new QWidget(oper);
    m_editPanel->setObjectName(QStringLiteral("editPanel"));
    auto* editBox = new QHBoxLayout(m_editPanel);
    editBox->setSpacing(5);
    m_btnAddArea = iconButton(m_editPanel, "btnAddArea", tr("Add Hot Zone"));
    m_btnEdit = iconButton(m_editPanel, "btnEdit", tr("Edit"));
    m_btnDel = iconButton(m_editPanel, "btnDel", tr("Delete"));
    editBox->addWidget(m_btnAddArea);
    editBox->addWidget(m_btnEdit);
    editBox->addWidget(m_btnDel);
    m_previewPanel = new QWidget(oper);
    m_previewPanel->setObjectName(QStringLiteral("previewPanel"));
    m_previewPanel->setCursor(Qt::ArrowCursor);
    auto* prevBox = new QHBoxLayout(m_previewPanel);
    prevBox->setSpacing(5);
    m_btnSel = iconButton(m_previewPanel, "btnSel", tr("Select"));
    m_btnClearSel = iconButton(m_previewPanel, "btnClearSel", tr("Close All"));
    m_btnClearAlarm = iconButton(m_previewPanel, "btnClearAlarm", tr("Clear Alarm"));
    prevBox->addWidget(m_btnSel);
    prevBox->addWidget(m_btnClearSel);
    prevBox->addWidget(m_btnClearAlarm);
    auto* filterBox = new QHBoxLayout;
    filterBox->setObjectName(QStringLiteral("previewFilter_2"));
    filterBox->setSpacing(20);
    filterBox->setContentsMargins(15, 7, -1, 7);
    m_cbVideo = new CustomCheck(m_previewPanel);
    m_cbVideo->setObjectName(QStringLiteral("cbVideo"));
    m_cbVideo->setText(tr("Video"));
    m_cbAlarm = new CustomCheck(m_previewPanel);
    m_cbAlarm->setObjectName(QStringLiteral("cbAlarm"));
    m_cbAlarm->setText(tr("Alarm Input"));
    m_cbDoor = new CustomCheck(m_previewPanel);
    m_cbDoor->setObjectName(QStringLiteral("cbDoor"));
    m_cbDoor->setText(tr("Door Access Control"));
    filterBox->addWidget(m_cbVideo);
    filterBox->addWidget(m_cbAlarm);
    filterBox->addWidget(m_cbDoor);
    prevBox->addLayout(filterBox);
    operBox->addWidget(m_editPanel);
    operBox->addWidget(m_previewPanel);
    operBox->addStretch(1);
    right->addWidget(oper);
    m_view = new MapWidget(m_mapSplitterRight);
    m_view->setObjectName(QStringLiteral("widget"));
    m_view->setCursor(Qt::OpenHandCursor);
    m_view->setFrameShape(QFrame::NoFrame);
    right->addWidget(m_view, 1);
    m_splitter->addWidget(m_mapSplitterRight);
    // Hooks on_btnPicManage_clicked to the button named btnPicManage. The constructor later
    // renames it btnStep, and this connection stays in place.
    QMetaObject::connectSlotsByName(this);
    // The mode buttons are connected by hand because their slots do not follow the
    // on_<name>_clicked pattern.
    connect(m_reviewMapBtn, &QPushButton::clicked, this, &MapForm::reviewClicked);
    connect(m_editMapBtn, &QPushButton::clicked, this, &MapForm::editClicked);
}

void MapForm::RefreshPage()
{
    ReloadPage();
}

// Closes the live windows and the playback but leaves the map loaded.
void MapForm::ClosePage()
{
    emit closeAllLiveWdt();
    emit close_playback();
}

// Closes live windows and clears the map, then shows each mode button only when the user holds its
// right, and selects review if the user may view, otherwise edit. Example: a user with only the
// edit right sees just Edit Map, checked, in edit mode. The root map loads only when at least one
// right is held.
void MapForm::ReloadPage()
{
    emit closeAllLiveWdt();
    m_view->ClearMap();
    const bool view = svc()->SessionQueryUserPermission(kPermView) != 0;
    const bool edit = svc()->SessionQueryUserPermission(kPermEdit) != 0;
    m_reviewMapBtn->setVisible(view);
    m_editMapBtn->setVisible(edit);
    if (view) {
        m_reviewMapBtn->setChecked(true);
        reviewClicked();
    } else if (edit) {
        m_editMapBtn->setChecked(true);
        editClicked();
    } else {
        // Neither right: no map, and no mode left from the previous user.
        m_reviewMapBtn->setChecked(true);
        reviewClicked();
        // Locks the page: no root map, both mode buttons disabled, no dragging from the channel
        // tree and no map tools; LoadRootMap is skipped.
        m_noRootMap = true;
        m_reviewMapBtn->setEnabled(false);
        m_editMapBtn->setEnabled(false);
        m_mapTreeWdt->SetDragEnable(false);
        m_view->ShowMapTools(false);
        return;
    }
    m_view->LoadRootMap();
}

// Review mode: no drops onto the map, and the channel tree and picture button are hidden. Without
// a root map, the map tools stay hidden.
void MapForm::reviewClicked()
{
    m_review = true;
    m_view->setAcceptDrops(false);
    m_view->SetReviewMode(true);
    m_mapRelation->SetReviewMode(true);
    m_mapTreeWdt->hide();
    m_oPic->hide();
    if (m_noRootMap)
        m_view->ShowMapTools(false);
}

// Edit mode accepts drops only when a root map exists. It also closes the alarm dialog and shows
// the channel tree and picture button.
void MapForm::editClicked()
{
    m_review = false;
    m_view->setAcceptDrops(!m_noRootMap);
    m_view->SetReviewMode(false);
    m_mapRelation->SetReviewMode(false);
    m_view->closeAlarmDlg();
    m_mapTreeWdt->show();
    m_oPic->show();
    if (m_noRootMap)
        m_view->ShowMapTools(false);
}

// enabled says whether a root map exists. With one, drops follow the mode and dragging is on.
// Without one, dragging stops and the page switches to edit mode if the user holds the edit right,
// otherwise to review.
void MapForm::setBtnState(bool enabled)
{
    m_noRootMap = !enabled;
    m_view->setAcceptDrops(enabled && !m_review);
    m_reviewMapBtn->setEnabled(enabled);
    m_editMapBtn->setEnabled(enabled);
    if (enabled) {
        m_mapTreeWdt->SetDragEnable(true);
        return;
    }
    m_mapTreeWdt->SetDragEnable(false);
    if (svc()->SessionQueryUserPermission(kPermEdit) != 0) {
        m_editMapBtn->setChecked(true);
        editClicked();
    } else {
        m_reviewMapBtn->setChecked(true);
        reviewClicked();
    }
}

// Places the play window 30 pixels right of p and 20 pixels above it: p (400, 300) gives (430,
// 280). A null window is ignored.
void MapForm::openVideoSlot(WidgetForm* pPlayWdt, QPoint p)
{
    if (!pPlayWdt)
        return;
    pPlayWdt->move(p.x() + 30, p.y() - 20);
    pPlayWdt->show();
}

void MapForm::OnUpdateCloseAllStatus(bool enabled)
{
    m_btnClearSel->setEnabled(enabled);
}

// At most one toolbar shows, the one for the current mode; bVisible false hides both.
void MapForm::OnSetBtnVisible(bool bVisible)
{
    m_previewPanel->setVisible(bVisible && m_review);
    m_editPanel->setVisible(bVisible && !m_review);
}

void MapForm::OnSelChecked(bool bChecked)
{
    m_btnSel->setChecked(bChecked);
}

void MapForm::OnVideoCheck(bool bChecked)
{
    m_cbVideo->setChecked(bChecked);
}

void MapForm::OnAlarmCheck(bool bChecked)
{
    m_cbAlarm->setChecked(bChecked);
}

void MapForm::OnDoorCheck(bool bChecked)
{
    m_cbDoor->setChecked(bChecked);
}

void MapForm::on_btnPicManage_clicked()
{
    MapPicDlg dlg(this);
    UiSeam::Exec(&dlg);
}

// Map, alarm, map-list and device-added events always pass, and resource-tree events pass only
// while the page is shown. Each passing event is copied, and only the copy crosses the queued
// connection; OnReportEvent deletes it.
void MapForm::Update(CEventBean* event)
{
    if (!event)
        return;
    const int type = event->type;
    if (type == kEventMapChanged || type == kEventAlarmState || type == kEventMapsChanged || type == kEventDeviceAdded
        || (type == kEventResourceTree && m_shown.load()))
        emit report_event(m_parcels.Hold(new CEventBean(*event)));
}

void MapForm::OnReportEvent(CEventBean* pEvent)
{
    // Takes the copy back from m_parcels before it is used; it is deleted at the end of this slot.
    m_parcels.Take(pEvent);
    switch (pEvent->type) {
    case kEventMapChanged:
        m_mapRelation->RefreshTreeLater();
        // Only the low 32 bits of A and B are passed on, as ints.
        m_view->OnMapModified(static_cast<int>(pEvent->A & 0xFFFFFFFF), static_cast<int>(pEvent->B & 0xFFFFFFFF));
        break;
    case kEventResourceTree:
        m_view->RefreshChnLater();
        m_mapRelation->RefreshTreeLater();
        break;
    case kEventAlarmState:
        m_view->RefreshAlarmLater();
        break;
    case kEventMapsChanged:
        // A change to the set of maps reloads the whole page, which first closes the live windows.
        ReloadPage();
        break;
    default:
        break;
    }
    delete pEvent;
}

// Emits sel_map before find_point, so goToSelfMap runs before FindItem. A channel that is on no
// map shows a notice and returns false.
bool MapForm::LocateChnOnMap(CHN_ID chn)
{
    CEmapPointBean point;
    if (svc()->EmapGetRelatedPoint(chn, point) != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("The channel is not added on any map.")));
        return false;
    }
    emit sel_map(point.parentId);
    emit find_point(point.id);
    return true;
}

void MapForm::showEvent(QShowEvent* event)
{
    Q_UNUSED(event);
    // Update dropped resource-tree events while the page was hidden, so showing the page schedules
    // the channel and relation refreshes those events would have caused.
    m_shown = true;
    m_view->RefreshChnLater();
    m_mapRelation->RefreshTreeLater();
}

void MapForm::hideEvent(QHideEvent* event)
{
    Q_UNUSED(event);
    // From here on, Update drops resource-tree events until the page is shown again.
    m_shown = false;
}
