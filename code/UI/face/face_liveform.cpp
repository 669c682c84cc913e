/*
 * Builds and runs the face live page: a channel tree, a grid of up to four video panes, a snapshot
 * strip, and tabbed blacklist and whitelist alarm tables with a detail card. Service events reach
 * Update, which copies them with their payloads and passes them over a queued signal to
 * OnReportEvent; that slot adds snapshots or alarms. Every alarm is kept in a full list for its
 * kind. The shown lists the models read are either copies of those lists or only the alarms from
 * channels the panes subscribe to, as the filter combo selects.
 */
#include "face_liveform.h"
#include "CCommonUtil.h"
#include "common_log.h"
#include "custom_listwidgetitem.h"
#include "face_blackalarmrecordex.h"
#include "face_blackalarmrecordmodel.h"
#include "face_livehelper.h"
#include "face_livechnpanel.h"
#include "face_picshow.h"
#include "face_whitealarmrecordex.h"
#include "face_whitealarmrecordmodel.h"
#include "facelive_snapdetail.h"
#include "live_video_manager.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

constexpr int kScreenId = 9;
constexpr int kMaxPanes = 4;
constexpr int kIconSize = 200;
constexpr int kMaxSnaps = 10;
// Event types whose payloads Update copies; an event of any other type is forwarded with no
// payload.
constexpr int kEventSnap = 83;
constexpr int kEventAlarm = 84;
const char* const kLoadFail = ":/pic/status/load_pic_fail_2.png";

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Face rect values are in ten-thousandths of the picture size: 2500 on an 800-pixel-wide scene
// gives 2500 * 800 / 10000 = 200.
int edge(int32_t value, int size)
{
    return int(quint32(value) * quint32(size) / 10000u);
}

// The snapshot's face: its own picture, else cut from the scene, else the failure picture.
QPixmap facePicture(const CFaceSnapLogInfo& snap)
{
    QImage face;
    if (!snap.facePic.isEmpty())
        face.loadFromData(snap.facePic);
    if (face.isNull() && !snap.snapPic.isEmpty()) {
        QImage scene;
        if (scene.loadFromData(snap.snapPic) && !scene.isNull()) {
            const int w = scene.width();
            const int h = scene.height();
            const int32_t* r = snap.faceRect;
            // The four values are left, top, right and bottom, each scaled against the scene's
            // width or height.
            face = scene.copy(QRect(QPoint(edge(r[0], w), edge(r[1], h)), QPoint(edge(r[2], w), edge(r[3], h))));
        }
    }
    QPixmap pic = face.isNull() ? QPixmap(QString::fromLatin1(kLoadFail)) : QPixmap::fromImage(face);
    // The result is always 200 by 200, stretched regardless of the source's aspect ratio.
    return pic.scaled(kIconSize, kIconSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

template <typename Row>
void fillRow(Row& row, const CFaceAlarmLogInfo& alarm)
{
    row.alarmId = alarm.alarmId;
    row.channelId = alarm.channelId;
    row.alarmTimeText = CCommonUtil::GetLocalTimeString(alarm.alarmTime);
    row.alarmSource = alarm.alarmSource;
}

// Deleter that Update hands to m_parcels with each copy; OnReportEvent also calls it directly once
// it has taken the copy back.
void freeEvent(CEventBean* event)
{
    if (!event)
        return;
    if (event->type == kEventSnap)
        delete FaceLiveHelper::Payload<CFaceSnapLogInfo>(event);
    else if (event->type == kEventAlarm)
        delete FaceLiveHelper::Payload<CFaceAlarmLogInfo>(event);
    delete event;
}

} // namespace

// Builds the widget tree in code: a horizontal splitter holding the tree panel and the video and
// snapshot area, and below it the alarm record frame with its tab buttons, filter combo, detail
// card and both alarm tables.
void Ui::FaceLiveForm::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("FaceLiveForm"));
    page->resize(1200, 800);
    verticalLayout = FaceLiveHelper::TightLayout<QVBoxLayout>(page);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    splitter = new QSplitter(Qt::Horizontal, page);
    splitter->setObjectName(QStringLiteral("splitter"));
    // Neither side of the splitter can be collapsed to zero width.
    splitter->setChildrenCollapsible(false);
    verticalLayout->addWidget(splitter, 1);

    frameleft = FaceLiveHelper::MakeFrame(splitter, "frameleft");
    auto* leftLayout = FaceLiveHelper::TightLayout<QVBoxLayout>(frameleft);
    btnGroup = makeButton(frameleft, "btnGroup", QCoreApplication::translate("FaceLiveForm", "Video Channel"));
    leftLayout->addWidget(btnGroup);
    oGroup = new FaceLiveChnPanel(frameleft);
    oGroup->setObjectName(QStringLiteral("oGroup"));
    leftLayout->addWidget(oGroup, 1);
    splitter->addWidget(frameleft);

    layoutWidget = new QWidget(splitter);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    auto* rightLayout = new QHBoxLayout(layoutWidget);
    rightLayout->setSpacing(0);
    rightLayout->setContentsMargins(5, 0, 0, 0);
    auto* videoLayout = new QVBoxLayout;
    videoLayout->setSpacing(0);
    oVideoPlay = new LiveVideoManager(layoutWidget);
    oVideoPlay->setObjectName(QStringLiteral("oVideoPlay"));
    videoLayout->addWidget(oVideoPlay, 1);
    frameLayout = FaceLiveHelper::MakeFrame(layoutWidget, "frameLayout");
    frameLayout->setFixedHeight(40);
    auto* barLayout = new QHBoxLayout(frameLayout);
    barLayout->setSpacing(10);
    barLayout->setContentsMargins(10, 0, 10, 0);
    btnLayout01 = makeButton(frameLayout, "btnLayout01");
    btnLayout04 = makeButton(frameLayout, "btnLayout04");
    btnCloseAll = makeButton(frameLayout, "btnCloseAll");
    btnLayout01->setToolTip(QCoreApplication::translate("FaceLiveForm", "1 Screen"));
    btnLayout04->setToolTip(QCoreApplication::translate("FaceLiveForm", "4 Screens"));
    btnCloseAll->setToolTip(QCoreApplication::translate("FaceLiveForm", "Close All"));
    barLayout->addWidget(btnLayout01);
    barLayout->addWidget(btnLayout04);
    barLayout->addWidget(btnCloseAll);
    barLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    videoLayout->addWidget(frameLayout);
    rightLayout->addLayout(videoLayout, 1);

    auto* snapLayout = new QVBoxLayout;
    snapLayout->setSpacing(0);
    label = new QLabel(QCoreApplication::translate("FaceLiveForm", "Snapshots"), layoutWidget);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumHeight(30);
    label->setMargin(10);
    snapLayout->addWidget(label);
    listWidget = new QListWidget(layoutWidget);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setSpacing(14);
    listWidget->setAutoScrollMargin(14);
    listWidget->setLineWidth(0);
    listWidget->setUniformItemSizes(true);
    listWidget->setFixedWidth(kIconSize + 2 * 14 + 20);
    snapLayout->addWidget(listWidget, 1);
    rightLayout->addLayout(snapLayout);
    splitter->addWidget(layoutWidget);

    frameRecord = FaceLiveHelper::MakeFrame(page, "frameRecord");
    frameRecord->setFixedHeight(260);
    auto* recordLayout = FaceLiveHelper::TightLayout<QVBoxLayout>(frameRecord);
    frameRecordTitle = FaceLiveHelper::MakeFrame(frameRecord, "frameRecordTitle");
    frameRecordTitle->setFixedHeight(40);
    auto* titleLayout = new QHBoxLayout(frameRecordTitle);
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(0, 0, 10, 0);
    btnBAlarmList = makeButton(frameRecordTitle, "btnBAlarmList", QCoreApplication::translate("FaceLiveForm", "Blacklist Alarm"));
    btnWAlarmList = makeButton(frameRecordTitle, "btnWAlarmList", QCoreApplication::translate("FaceLiveForm", "Whitelist Alarm"));
    titleLayout->addWidget(btnBAlarmList);
    titleLayout->addWidget(btnWAlarmList);
    titleLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    cbxAlarmFilter = new QComboBox(frameRecordTitle);
    cbxAlarmFilter->setObjectName(QStringLiteral("cbxAlarmFilter"));
    cbxAlarmFilter->setMinimumWidth(160);
    titleLayout->addWidget(cbxAlarmFilter);
    recordLayout->addWidget(frameRecordTitle);
    framedown = FaceLiveHelper::MakeFrame(frameRecord, "framedown");
    auto* downLayout = FaceLiveHelper::TightLayout<QHBoxLayout>(framedown);
    widgetPic = new FacePicShow(framedown);
    widgetPic->setObjectName(QStringLiteral("widgetPic"));
    widgetPic->setFixedWidth(340);
    downLayout->addWidget(widgetPic);
    frameRecordList = FaceLiveHelper::MakeFrame(framedown, "frameRecordList");
    auto* listLayout = FaceLiveHelper::TightLayout<QVBoxLayout>(frameRecordList);
    frameRecordListTitle = FaceLiveHelper::MakeFrame(frameRecordList, "frameRecordListTitle");
    frameRecordListTitle->setFixedHeight(30);
    auto* listTitleLayout = new QHBoxLayout(frameRecordListTitle);
    listTitleLayout->setContentsMargins(10, 0, 10, 0);
    label_6 = new QLabel(QCoreApplication::translate("FaceLiveForm", "Alarm Records"), frameRecordListTitle);
    label_6->setObjectName(QStringLiteral("label_6"));
    listTitleLayout->addWidget(label_6);
    listLayout->addWidget(frameRecordListTitle);
    tableViewBlack = new FaceBlackAlarmRecordEx(frameRecordList);
    tableViewBlack->setObjectName(QStringLiteral("tableViewBlack"));
    tableViewWhite = new FaceWhiteAlarmRecordEx(frameRecordList);
    tableViewWhite->setObjectName(QStringLiteral("tableViewWhite"));
    listLayout->addWidget(tableViewBlack, 1);
    // Both tables share one place; SetAlarmTab shows one of them and hides the other.
    listLayout->addWidget(tableViewWhite, 1);
    downLayout->addWidget(frameRecordList, 1);
    recordLayout->addWidget(framedown, 1);
    verticalLayout->addWidget(frameRecord);
}

FaceLiveForm::FaceLiveForm(QWidget* parent) : QWidget(parent), ui(new Ui::FaceLiveForm)
{
    // Registered so CEventBean pointers can travel through the queued report_event connection.
    qRegisterMetaType<CEventBean*>("CEventBean*");
    ui->setupUi(this);
    // The grid's panes report to the tree from their first status on.
    FaceLiveChnPanel::SetFacePanel(ui->oGroup);
    ui->oVideoPlay->InitScreen(kScreenId, true, 0);
    ui->oVideoPlay->SetMaxPaneCount(kMaxPanes);
    ui->splitter->setSizes({100, 400});
    ui->frameRecord->hide();

    FaceLiveHelper::InitSnapStrip(ui->listWidget, QSize(kIconSize, kIconSize));
    ui->listWidget->setResizeMode(QListView::Adjust);
    ui->listWidget->sortItems(Qt::DescendingOrder);

    InitAlarmArea();
    m_pSnapDetail = new FaceLiveSnapDetail(this);
    connect(m_pSnapDetail, &FaceLiveSnapDetail::show_pre, this, &FaceLiveForm::OnSnapPreDetailShow);
    connect(m_pSnapDetail, &FaceLiveSnapDetail::show_next, this, &FaceLiveForm::OnSnapNextDetailShow);
    // Must follow InitAlarmArea, which creates the models that RefreshAlarmTable refreshes.
    SetAlarmTab(0);
    InitStyle();
    InitConnect();
    ui->oVideoPlay->SetSelPane(0);
    // Attached only after the models and the snapshot detail exist, since events lead into AddSnap
    // and AddAlarm.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_FACE_LIVE);
}

FaceLiveForm::~FaceLiveForm()
{
    // Detached before anything is deleted, so Update is not called on a form whose widgets are
    // gone.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_FACE_LIVE);
    delete m_pSnapDetail;
    m_pSnapDetail = nullptr;
    delete ui;
}

void FaceLiveForm::InitAlarmArea()
{
    m_pTabGroup = new QButtonGroup(this);
    m_pTabGroup->setExclusive(true);
    for (QPushButton* b : {ui->btnBAlarmList, ui->btnWAlarmList}) {
        b->setCheckable(true);
        m_pTabGroup->addButton(b);
    }
    ui->btnBAlarmList->setChecked(true);

    // Each model reads a shown list through a pointer, so the form changes that list and then
    // calls Refresh.
    m_pBlackModel = new FaceBlackAlarmRecordModel(ui->tableViewBlack, &m_oShowBlackList, nullptr);
    m_pBlackModel->setParent(this);
    ui->tableViewBlack->setModel(m_pBlackModel);
    const int blackWidths[] = {200, 150, 200, 100, 200};
    for (int c = 0; c < 5; ++c)
        ui->tableViewBlack->setColumnWidth(c, blackWidths[c]);
    m_pWhiteModel = new FaceWhiteAlarmRecordModel(ui->tableViewWhite, &m_oShowWhiteList, nullptr);
    m_pWhiteModel->setParent(this);
    ui->tableViewWhite->setModel(m_pWhiteModel);
    ui->tableViewWhite->setColumnWidth(0, 400);
    ui->tableViewWhite->setColumnWidth(1, 400);

    ui->cbxAlarmFilter->setView(new QListView(ui->cbxAlarmFilter));
    ui->cbxAlarmFilter->addItem(tr("All Cameras"), 0);
    ui->cbxAlarmFilter->addItem(tr("Current Camera(s)"), 1);
    // Data 0 is All Cameras and data 1 is Current Camera(s); OnAlarmFilter reads the data, not the
    // index.
    ui->cbxAlarmFilter->setCurrentIndex(ui->cbxAlarmFilter->findData(0));
    connect(ui->cbxAlarmFilter, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FaceLiveForm::OnAlarmFilter);
}

void FaceLiveForm::InitStyle()
{
    // Object names are replaced with the style sheet's names; the names setupUi gave are not kept,
    // and both tab buttons share one name.
    ui->btnGroup->setObjectName(QStringLiteral("PanelCtrl"));
    ui->frameleft->setObjectName(QStringLiteral("PanelBackgroud2_2"));
    ui->framedown->setObjectName(QStringLiteral("PanelBackgroud2_2"));
    ui->frameRecordListTitle->setObjectName(QStringLiteral("PanelBackground8_1"));
    ui->frameLayout->setObjectName(QStringLiteral("PanelBackgroud1"));
    ui->btnLayout01->setObjectName(QStringLiteral("Screen1"));
    ui->btnLayout04->setObjectName(QStringLiteral("Screen4_1"));
    ui->btnCloseAll->setObjectName(QStringLiteral("CloseAll"));
    ui->btnBAlarmList->setObjectName(QStringLiteral("CustomTabBtn2"));
    ui->btnWAlarmList->setObjectName(QStringLiteral("CustomTabBtn2"));
    ui->label->setObjectName(QStringLiteral("Record"));
    ui->listWidget->setObjectName(QStringLiteral("ListWidget"));
}

void FaceLiveForm::InitConnect()
{
    connect(ui->btnLayout01, &QPushButton::clicked, this, &FaceLiveForm::on_btnLayout01_clicked);
    connect(ui->btnLayout04, &QPushButton::clicked, this, &FaceLiveForm::on_btnLayout04_clicked);
    connect(ui->btnCloseAll, &QPushButton::clicked, this, &FaceLiveForm::on_btnCloseAll_clicked);
    // Queued, so each event is handled on the form's own thread after Update has returned.
    connect(this, &FaceLiveForm::report_event, this, &FaceLiveForm::OnReportEvent, Qt::QueuedConnection);
    connect(ui->listWidget, &QListWidget::itemClicked, this, &FaceLiveForm::onSnapPicClicked);
    FaceLiveHelper::ConnectTree(ui->oGroup, ui->oVideoPlay);
    connect(ui->oVideoPlay, &VideoManager::playstatus_changed, this, &FaceLiveForm::OnPanelPlayChange);

    connect(ui->tableViewBlack, &FaceBlackAlarmRecordEx::rowSelectChanged, this, &FaceLiveForm::OnBSelRowChanged);
    connect(ui->tableViewWhite, &FaceWhiteAlarmRecordEx::rowSelectChanged, this, &FaceLiveForm::OnWSelRowChanged);
    connect(ui->tableViewBlack, &QAbstractItemView::entered, this, &FaceLiveForm::mouseEnterEncViewB);
    connect(ui->tableViewWhite, &QAbstractItemView::entered, this, &FaceLiveForm::mouseEnterEncViewW);
    connect(ui->btnBAlarmList, &QPushButton::clicked, this, &FaceLiveForm::OnBalckAlarmRecordClicked);
    connect(ui->btnWAlarmList, &QPushButton::clicked, this, &FaceLiveForm::OnWhiteAlarmRecordClicked);
    connect(ui->widgetPic, &FacePicShow::show_pre, this, &FaceLiveForm::OnAlarmPreDetailShow);
    connect(ui->widgetPic, &FacePicShow::show_next, this, &FaceLiveForm::OnAlarmNextDetailShow);
}

// ---- events ---------------------------------------------------------------------------------

void FaceLiveForm::Update(CEventBean* event)
{
    if (!event)
        return;
    // The service's payload lives only during this call: the copy carries its own.
    auto* copy = new CEventBean(*event);
    // Each payload kind is deep-copied by type; any other type gets B = 0, so freeEvent and
    // OnReportEvent see no payload.
    if (event->type == kEventSnap)
        copy->B = FaceLiveHelper::CopyPayload<CFaceSnapLogInfo>(event);
    else if (event->type == kEventAlarm)
        copy->B = FaceLiveHelper::CopyPayload<CFaceAlarmLogInfo>(event);
    else
        copy->B = 0;
    // The copy is registered with freeEvent as its deleter, and the signal then carries it.
    emit report_event(m_parcels.Hold(copy, freeEvent));
}

void FaceLiveForm::OnReportEvent(CEventBean* event)
{
    if (!event)
        return;
    // Taken back from the holder first; freeEvent below then releases the copy and its payload.
    m_parcels.Take(event);
    if (event->type == kEventSnap && event->B)
        AddSnap(*FaceLiveHelper::Payload<CFaceSnapLogInfo>(event));
    else if (event->type == kEventAlarm && event->B)
        AddAlarm(*FaceLiveHelper::Payload<CFaceAlarmLogInfo>(event));
    freeEvent(event);
}

// ---- snapshots ------------------------------------------------------------------------------

void FaceLiveForm::AddSnap(const CFaceSnapLogInfo& snap)
{
    // Each snapshot becomes a list item carrying its info, shown with its face picture and snap
    // time; kMaxSnaps (10) is passed as the strip's limit.
    FaceLiveHelper::AddSnapItem(ui->listWidget, new CustomListWidgetItem(ui->listWidget, snap), facePicture(snap),
                                snap.snapTime, kMaxSnaps);
}

void FaceLiveForm::onSnapPicClicked(QListWidgetItem* item)
{
    auto* snap = dynamic_cast<CustomListWidgetItem*>(item);
    // Items of any other type are logged and ignored.
    if (!snap) {
        QV_LOG(4, "pItem is null");
        return;
    }
    // Connected only around the UiSeam::Exec call; outside it, changing the strip's current item
    // does not touch the detail.
    connect(ui->listWidget, &QListWidget::currentItemChanged, this, &FaceLiveForm::OnSnapItemChanged);
    m_pSnapDetail->SetSnap(snap->m_info);
    UiSeam::Exec(m_pSnapDetail);
    disconnect(ui->listWidget, &QListWidget::currentItemChanged, this, &FaceLiveForm::OnSnapItemChanged);
}

void FaceLiveForm::OnSnapItemChanged(QListWidgetItem* current, QListWidgetItem*)
{
    if (auto* snap = dynamic_cast<CustomListWidgetItem*>(current))
        m_pSnapDetail->SetSnap(snap->m_info);
}

void FaceLiveForm::OnSnapPreDetailShow()
{
    StepSnapDetail(1);   // newest first: the previous snapshot is the next row
}

void FaceLiveForm::OnSnapNextDetailShow()
{
    StepSnapDetail(-1);
}

// Moves the current row by step, wrapping at both ends, and shows its snapshot.
void FaceLiveForm::StepSnapDetail(int step)
{
    QListWidgetItem* item = FaceLiveHelper::StepSnapStrip(ui->listWidget, step);
    if (auto* snap = dynamic_cast<CustomListWidgetItem*>(item))
        m_pSnapDetail->SetSnap(snap->m_info);
}

// ---- video and subscriptions ----------------------------------------------------------------

void FaceLiveForm::OnPanelPlayChange(VIDEO_PLAY_TYPE_E type, CHN_ID chn, N_HWND pane)
{
    // When FollowPane returns true the filter is re-applied, so the Current Camera(s) view follows
    // m_oSmartChnList.
    if (FaceLiveHelper::FollowPane(SMART_SUBSCRIBE_FACE, type, chn, pane, m_oSmartChnList))
        OnAlarmFilter();
}

void FaceLiveForm::on_btnLayout01_clicked()
{
    // Layout value 0 gives one pane and value 3 gives four, matching the two buttons' tooltips.
    ui->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_E(0));
}

void FaceLiveForm::on_btnLayout04_clicked()
{
    ui->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_E(3));
}

void FaceLiveForm::on_btnCloseAll_clicked()
{
    ui->oVideoPlay->OnCloseAllInThread();
}

void FaceLiveForm::ResetPage()
{
    // Empties both alarm lists and their shown copies, refreshes the models, hides the card,
    // clears the snapshot strip and resets the tree's filter; the video grid is not touched here,
    // and ClosePage stops it.
    m_oBlackAlarmList.clear();
    m_oWhiteAlarmList.clear();
    m_oShowBlackList.clear();
    m_oShowWhiteList.clear();
    m_pBlackModel->Refresh();
    m_pWhiteModel->Refresh();
    ui->widgetPic->hide();
    ui->listWidget->clear();
    ui->oGroup->ClearFilterAndRefresh();
}

void FaceLiveForm::ClosePage()
{
    FaceLiveHelper::StopAll(ui->oVideoPlay, ui->oGroup);
}

// ---- alarm lists ----------------------------------------------------------------------------

void FaceLiveForm::AddAlarm(const CFaceAlarmLogInfo& alarm)
{
    // An alarm counts as current under All Cameras, or when its channel is in the subscribed list;
    // every alarm goes into the full list, and only current ones go into the shown list.
    const bool current = m_nFilterType == 0 || m_oSmartChnList.contains(alarm.channelId);
    if (alarm.libType == FACE_LIB_BLACKLIST) {
        CFaceBalckAlarmInfo row;
        fillRow(row, alarm);
        // Blacklist rows also carry similarity, member name and ID number; whitelist rows carry
        // only the common fields that fillRow sets.
        row.similarity = uint32_t(alarm.similarity);
        row.memberName = alarm.member.strName;
        row.idNo = alarm.member.strIdNo;
        FaceLiveHelper::PushFront(m_oBlackAlarmList, row);
        if (!current)
            return;
        FaceLiveHelper::PushFront(m_oShowBlackList, row);
        // Only the visible tab refreshes and jumps to the new alarm; the hidden tab's model is
        // refreshed when SetAlarmTab shows it.
        if (ui->tableViewBlack->isVisible()) {
            m_pBlackModel->Refresh();
            // Row 0 is the alarm just pushed to the front.
            ui->tableViewBlack->selectRow(0);
            ui->widgetPic->show();
        }
    } else if (alarm.libType == FACE_LIB_WHITELIST) {
        CFaceWhiteAlarmInfo row;
        fillRow(row, alarm);
        FaceLiveHelper::PushFront(m_oWhiteAlarmList, row);
        if (!current)
            return;
        FaceLiveHelper::PushFront(m_oShowWhiteList, row);
        if (ui->tableViewWhite->isVisible()) {
            m_pWhiteModel->Refresh();
            ui->tableViewWhite->selectRow(0);
            ui->widgetPic->show();
        }
    }
}

void FaceLiveForm::OnAlarmFilter()
{
    const int f = ui->cbxAlarmFilter->currentData().toInt();
    // All Cameras to All Cameras needs no rebuild; any other call rebuilds the shown lists,
    // including repeated Current Camera(s) calls from OnPanelPlayChange.
    if (m_nFilterType == 0 && f == 0)
        return;
    m_nFilterType = f;
    if (f == 1) {
        // Shown lists are rebuilt from the full lists each time, never from their own earlier
        // content.
        FaceLiveHelper::KeepChannels(m_oBlackAlarmList, m_oSmartChnList, m_oShowBlackList);
        FaceLiveHelper::KeepChannels(m_oWhiteAlarmList, m_oSmartChnList, m_oShowWhiteList);
    } else {
        m_oShowBlackList = m_oBlackAlarmList;
        m_oShowWhiteList = m_oWhiteAlarmList;
    }
    // The visible table decides which tab is refreshed now; the hidden one is refreshed when
    // SetAlarmTab shows it.
    RefreshAlarmTable(ui->tableViewBlack->isVisible() ? 0 : 1);
}

// Refreshes a tab's table and selects its newest alarm; the card hides while the table is empty.
// Refreshed before the selection: a reset would drop it again.
void FaceLiveForm::RefreshAlarmTable(int tab)
{
    QTableView* table = nullptr;
    bool empty = true;
    if (tab == 0) {
        m_pBlackModel->Refresh();
        table = ui->tableViewBlack;
        empty = m_oShowBlackList.isEmpty();
    } else {
        m_pWhiteModel->Refresh();
        table = ui->tableViewWhite;
        empty = m_oShowWhiteList.isEmpty();
    }
    if (!empty)
        table->selectRow(0);
    ui->widgetPic->setVisible(!empty);
}

void FaceLiveForm::SetAlarmTab(int tab)
{
    // Also cast to the library type when fetching alarm details, and picks the table StepAlarm
    // moves in; any value other than 0 or 1 only sets it.
    m_nAlarmType = tab;
    if (tab == 0) {
        ui->tableViewBlack->show();
        ui->tableViewWhite->hide();
        ui->btnBAlarmList->setChecked(true);
        RefreshAlarmTable(0);
    } else if (tab == 1) {
        ui->tableViewWhite->show();
        ui->tableViewBlack->hide();
        ui->btnWAlarmList->setChecked(true);
        RefreshAlarmTable(1);
    }
}

void FaceLiveForm::OnBalckAlarmRecordClicked()
{
    SetAlarmTab(0);
}

void FaceLiveForm::OnWhiteAlarmRecordClicked()
{
    SetAlarmTab(1);
}

void FaceLiveForm::OnBSelRowChanged(int row)
{
    // Negative or stale rows are ignored.
    if (row < 0 || row >= m_oShowBlackList.size())
        return;
    OnGetAlarmDetial(m_oShowBlackList.at(row).alarmId);
}

void FaceLiveForm::OnWSelRowChanged(int row)
{
    if (row < 0 || row >= m_oShowWhiteList.size())
        return;
    OnGetAlarmDetial(m_oShowWhiteList.at(row).alarmId);
}

void FaceLiveForm::OnGetAlarmDetial(qint64 alarmId)
{
    CFaceAlarmLogInfo alarm;
    // The detail is fetched from the service on each selection change; a failure shows the error
    // text and leaves the card as it was.
    const int result =
        CServiceManager::GetInstance()->FaceGetAlarmDetial(alarmId, static_cast<tagFaceLibType>(m_nAlarmType), alarm);
    if (result != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(result), QByteArray(), -1));
        return;
    }
    ui->widgetPic->SetAlarm(alarm);
}

void FaceLiveForm::mouseEnterEncViewB(const QModelIndex& index)
{
    m_pBlackModel->SetHoverRow(index.row());
}

void FaceLiveForm::mouseEnterEncViewW(const QModelIndex& index)
{
    m_pWhiteModel->SetHoverRow(index.row());
}

void FaceLiveForm::StepAlarm(int step)
{
    QTableView* table = nullptr;
    int n = 0;
    if (m_nAlarmType == 0) {
        table = ui->tableViewBlack;
        n = m_oShowBlackList.size();
    } else if (m_nAlarmType == 1) {
        table = ui->tableViewWhite;
        n = m_oShowWhiteList.size();
    }
    // Any alarm type other than 0 or 1 leaves table null, so nothing moves; an empty list does
    // nothing either.
    if (!table || n == 0)
        return;
    // Any positive step moves by +1 and any other step by -1 from the current row, within the n
    // shown rows.
    table->selectRow(FaceLiveHelper::Wrap(table->currentIndex().row(), step > 0 ? 1 : -1, n));
}

void FaceLiveForm::OnAlarmPreDetailShow()
{
    // Rows are newest first, so the previous alarm is the next row.
    StepAlarm(1);
}

void FaceLiveForm::OnAlarmNextDetailShow()
{
    StepAlarm(-1);
}
