/*
 * Runs the vehicle live page: a channel tree, a four-pane video grid, a strip of passing
 * snapshots, and a table of alarm records with the selected alarm's picture. Update copies each
 * vehicle event and sends it through the queued report_event signal to OnReportEvent, which files
 * alarm records into allAlarms, and into shownAlarms when they pass the filter, and puts passing
 * records into the strip. When panes start or stop, subscribedChannels changes through FollowPane,
 * and under "Current" the shown list is rebuilt from it. The two detail dialogs ask for neighbours
 * through signals, and these step the table or the strip.
 */
#include "vehicle_liveform.h"
#include "CCommonUtil.h"
#include "custom_vehiclelistwidgetitem.h"
#include "face_livehelper.h"
#include "live_video_manager.h"
#include "uiseam.h"
#include "vehicle_alarmrecorddelegate.h"
#include "vehicle_alarmrecordex.h"
#include "vehicle_alarmrecordmodel.h"
#include "vehicle_livealarmdetail.h"
#include "vehicle_livechnpanel.h"
#include "vehicle_livesnapdetail.h"
#include "vehicle_pictures.h"
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

constexpr int kScreenId = 11;
// The grid's pane limit, which matches the four-pane layout button.
constexpr int kMaxPanes = 4;
constexpr int kEventVehicle = 85;
// Bits of recordFlags. A record with both bits set goes to the alarm table and to the strip.
constexpr int kFlagPassing = 1;
constexpr int kFlagAlarm = 2;
// The snapshot strip cap, passed to AddSnapItem.
constexpr int kMaxSnaps = 20;
constexpr int kThumbWidth = 200;
constexpr int kAlarmPicHeight = 196;
// Applied to the first ten table columns in the constructor.
constexpr int kColumnWidth = 150;
const char* const kLoadFailLiveform = ":/pic/status/load_pic_fail_2.png";
const char* const kNoPlateLiveform = ":/pic/status/vehicle_unidentified_snap.png";

QPushButton* makeButton(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* makeLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A title row of the frame: the label, then room for what follows.
QHBoxLayout* titleRow(QFrame* frame, QLabel* label, int vMargin)
{
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(10, vMargin, 10, vMargin);
    row->addWidget(label);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

CVehicleRecordLogInfo* recordOf(const CEventBean* event)
{
    return FaceLiveHelper::Payload<CVehicleRecordLogInfo>(event);
}

// Frees the payload, then the event. It is the release call for held parcels, and it does nothing
// on null.
void freeEvent(CEventBean* event)
{
    if (!event)
        return;
    delete recordOf(event);
    delete event;
}

// The plate picture 200 pixels wide with a black frame; the placeholder when it does not decode.
QPixmap thumbnail(const QByteArray& plate)
{
    // DecodeOr already falls back to the placeholder; the next line loads the placeholder once
    // more for the case where that result is still null.
    QImage image = VehiclePictures::ScaleToWidth(VehiclePictures::DecodeOr(plate, QLatin1String(kNoPlateLiveform)), kThumbWidth);
    if (image.isNull())
        image = VehiclePictures::ScaleToWidth(QImage(QLatin1String(kNoPlateLiveform)), kThumbWidth);
    if (image.isNull())
        return QPixmap();
    // QPainter cannot paint on indexed or monochrome images, so those formats are converted first.
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono
        || image.format() == QImage::Format_MonoLSB)
        image = image.convertToFormat(QImage::Format_ARGB32);
    QPainter p(&image);
    p.setPen(QPen(QBrush(QColor(0, 0, 0, 255), Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // The rectangle uses the fixed 200 width: for a 200x60 thumbnail its corners are (0,0) and
    // (199,59), drawn with a 2-pixel pen.
    p.drawRect(QRect(QPoint(0, 0), QPoint(kThumbWidth - 1, image.height() - 1)));
    p.end();
    return QPixmap::fromImage(image);
}

// The last record of the list with the id, or null.
const CVehicleRecordLogInfo* findLast(const QList<CVehicleRecordLogInfo>& list, quint32 id)
{
    // When ids repeat, the match nearest the end of the list wins.
    const CVehicleRecordLogInfo* found = nullptr;
    for (const CVehicleRecordLogInfo& r : list)
        if (r.recordId == id)
            found = &r;
    return found;
}

} // namespace

// Builds the tree and grid on a splitter, the snapshot strip beside the grid, a toggle row, and
// the lower frame with the picture panel and the alarm table.
void Ui::VehicleLiveForm::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("VehicleLiveForm"));
    page->resize(840, 519);
    verticalLayout = FaceLiveHelper::TightLayout<QVBoxLayout>(page);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    splitter = new QSplitter(Qt::Horizontal, page);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setChildrenCollapsible(false);

    frameleft = FaceLiveHelper::MakeFrame(splitter, "frameleft");
    auto* leftLayout = FaceLiveHelper::TightLayout<QVBoxLayout>(frameleft);
    btnGroup = makeButton(frameleft, "btnGroup");
    leftLayout->addWidget(btnGroup);
    oGroup = new VehicleLiveChnPanel(frameleft);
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
    oVideoPlay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    videoLayout->addWidget(oVideoPlay, 1);
    frameLayout = FaceLiveHelper::MakeFrame(layoutWidget, "frameLayout");
    frameLayout->setFixedHeight(40);
    auto* barLayout = new QHBoxLayout(frameLayout);
    barLayout->setSpacing(10);
    barLayout->setContentsMargins(10, 0, 10, 0);
    btnLayout01 = makeButton(frameLayout, "btnLayout01");
    btnLayout04 = makeButton(frameLayout, "btnLayout04");
    btnCloseAll = makeButton(frameLayout, "btnCloseAll");
    btnSnapAll = makeButton(frameLayout, "btnSnapAll");
    for (QPushButton* b : {btnLayout01, btnLayout04, btnCloseAll, btnSnapAll})
        barLayout->addWidget(b);
    barLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    videoLayout->addWidget(frameLayout);
    rightLayout->addLayout(videoLayout, 1);

    auto* snapLayout = new QVBoxLayout;
    snapLayout->setSpacing(0);
    label = makeLabel(layoutWidget, "label");
    label->setMinimumHeight(30);
    label->setMargin(10);
    snapLayout->addWidget(label);
    listWidget = new QListWidget(layoutWidget);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setSpacing(14);
    // 200 for the thumbnail, plus 2 × 14 spacing, plus 24, gives 252 pixels.
    listWidget->setFixedWidth(kThumbWidth + 2 * 14 + 24);
    snapLayout->addWidget(listWidget, 1);
    rightLayout->addLayout(snapLayout);
    splitter->addWidget(layoutWidget);
    verticalLayout->addWidget(splitter, 1);

    auto* hideRow = new QHBoxLayout;
    hideRow->setSpacing(0);
    hideRow->addItem(new QSpacerItem(40, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnHideDown = makeButton(page, "btnHideDown");
    btnHideDown->setFixedHeight(10);
    btnHideDown->setCheckable(true);
    btnHideDown->setChecked(true);
    hideRow->addWidget(btnHideDown);
    hideRow->addItem(new QSpacerItem(40, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(hideRow);

    frame_3 = new QFrame(page);
    frame_3->setObjectName(QStringLiteral("frame_3"));
    frame_3->setFrameShape(QFrame::StyledPanel);
    frame_3->setFrameShadow(QFrame::Raised);
    auto* lowLayout = new QHBoxLayout(frame_3);
    lowLayout->setSpacing(6);
    lowLayout->setContentsMargins(6, 0, 6, 6);

    frame = FaceLiveHelper::MakeFrame(frame_3, "frame");
    auto* picLayout = FaceLiveHelper::TightLayout<QVBoxLayout>(frame);
    frame_2 = FaceLiveHelper::MakeFrame(frame, "frame_2");
    label_2 = makeLabel(frame_2, "label_2");
    auto* picTitle = titleRow(frame_2, label_2, 6);
    btnviewdetails = makeButton(frame_2, "btnviewdetails");
    picTitle->addWidget(btnviewdetails);
    picLayout->addWidget(frame_2);
    widgetPic = new QLabel(frame);
    widgetPic->setObjectName(QStringLiteral("widgetPic"));
    widgetPic->setFixedWidth(330);
    widgetPic->setLineWidth(6);
    widgetPic->setMargin(10);
    widgetPic->setAlignment(Qt::AlignCenter);
    picLayout->addWidget(widgetPic, 1);
    lowLayout->addWidget(frame);

    framedown = FaceLiveHelper::MakeFrame(frame_3, "framedown");
    auto* tableLayout = FaceLiveHelper::TightLayout<QVBoxLayout>(framedown);
    frameRecordListTitle = FaceLiveHelper::MakeFrame(framedown, "frameRecordListTitle");
    label_3 = makeLabel(frameRecordListTitle, "label_3");
    auto* tableTitle = titleRow(frameRecordListTitle, label_3, 5);
    label_4 = makeLabel(frameRecordListTitle, "label_4");
    tableTitle->addWidget(label_4);
    cbxAlarmFilter = new QComboBox(frameRecordListTitle);
    cbxAlarmFilter->setObjectName(QStringLiteral("cbxAlarmFilter"));
    cbxAlarmFilter->setFixedWidth(180);
    tableTitle->addWidget(cbxAlarmFilter);
    tableLayout->addWidget(frameRecordListTitle);
    tableViewAlarm = new VehicleAlarmRecordEX(framedown);
    tableViewAlarm->setObjectName(QStringLiteral("tableViewAlarm"));
    // The table is as tall as the alarm picture, so both halves of the lower frame line up.
    tableViewAlarm->setFixedHeight(kAlarmPicHeight);
    tableLayout->addWidget(tableViewAlarm);
    lowLayout->addWidget(framedown, 1);
    verticalLayout->addWidget(frame_3);

    retranslateUi(page);
    // Slots named on_<object>_<signal> are wired by the object names set above, so those names
    // must stay until this call.
    QMetaObject::connectSlotsByName(page);
}

void Ui::VehicleLiveForm::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QString());
    btnGroup->setText(QCoreApplication::translate("VehicleLiveForm", "Video Channel"));
    label->setText(QCoreApplication::translate("VehicleLiveForm", "Snapshots"));
    label_2->setText(QCoreApplication::translate("VehicleLiveForm", "Alarm Details"));
    btnviewdetails->setText(QCoreApplication::translate("VehicleLiveForm", "View Details"));
    label_3->setText(QCoreApplication::translate("VehicleLiveForm", "Alarm Records"));
    label_4->setText(QCoreApplication::translate("VehicleLiveForm", "Select Camera"));
}

VehicleLiveForm::VehicleLiveForm(QWidget* parent) : QWidget(parent), ui(new Ui::VehicleLiveForm)
{
    // Needed because report_event carries a CEventBean* across a queued connection.
    qRegisterMetaType<CEventBean*>("CEventBean*");
    ui->setupUi(this);
    // The grid's panes report to the tree from their first status on.
    VehicleLiveChnPanel::SetVehicleTree(ui->oGroup);
    ui->oVideoPlay->InitScreen(kScreenId, true, 0);
    ui->oVideoPlay->SetMaxPaneCount(kMaxPanes);
    ui->splitter->setSizes({50, 900});

    FaceLiveHelper::InitSnapStrip(ui->listWidget, QSize(kThumbWidth, 150));

    // The model reads shownAlarms through the pointer, so changes to the list appear only after
    // Refresh.
    alarmModel = new VehicleAlarmRecordModel(ui->tableViewAlarm, &shownAlarms, nullptr);
    ui->tableViewAlarm->setModel(alarmModel);
    ui->tableViewAlarm->setItemDelegate(new VehicleAlarmRecordDelegate(ui->tableViewAlarm, this));
    for (int c = 0; c < 10; ++c)
        ui->tableViewAlarm->setColumnWidth(c, kColumnWidth);

    ui->btnHideDown->setCheckable(true);
    ui->btnHideDown->setChecked(true);

    ui->cbxAlarmFilter->addItem(tr("All"), 0);
    ui->cbxAlarmFilter->addItem(tr("Current"), 1);
    // The initial index is set before the connect below, so OnAlarmFilter does not run during
    // construction.
    ui->cbxAlarmFilter->setCurrentIndex(ui->cbxAlarmFilter->findData(0));
    connect(ui->cbxAlarmFilter, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VehicleLiveForm::OnAlarmFilter);

    snapDetail = new VehicleLiveSnapDetail(this);
    alarmDetail = new VehicleLiveAlarmDetail(this);
    connect(snapDetail, &VehicleLiveSnapDetail::show_pre, this, &VehicleLiveForm::OnPassingPreDetailShow);
    connect(snapDetail, &VehicleLiveSnapDetail::show_next, this, &VehicleLiveForm::OnPassingNextDetailShow);
    connect(alarmDetail, &VehicleLiveAlarmDetail::show_pre, this, &VehicleLiveForm::OnAlarmPreDetailShow);
    connect(alarmDetail, &VehicleLiveAlarmDetail::show_next, this, &VehicleLiveForm::OnAlarmNextDetailShow);

    ui->tableViewAlarm->show();
    alarmModel->Refresh();
    ShowNoPicture();
    ui->widgetPic->setAlignment(Qt::AlignCenter);

    InitStyleNames();
    ConnectSignals();
    ui->oVideoPlay->SetSelPane(0);
    // Attached last, so events arrive only after every widget, model and dialog exists.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_VEHICLE_LIVE);
}

VehicleLiveForm::~VehicleLiveForm()
{
    // Detached first, so Update is not called while the form is being torn down.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_VEHICLE_LIVE);
    // Panes stopping during teardown must not refresh a tree that is going.
    if (VehicleLiveChnPanel::VehicleTree() == ui->oGroup)
        VehicleLiveChnPanel::SetVehicleTree(nullptr);
    delete snapDetail;
    snapDetail = nullptr;
    delete alarmDetail;
    alarmDetail = nullptr;
    // The model is taken off the view before it is deleted, so the view never holds a deleted
    // model.
    ui->tableViewAlarm->setModel(nullptr);
    delete alarmModel;
    alarmModel = nullptr;
    delete ui;
}

// Style-sheet names, given after the slots were connected under the form's names.
void VehicleLiveForm::InitStyleNames()
{
    ui->frameleft->setObjectName(QStringLiteral("PanelBackgroud2_2"));
    ui->btnGroup->setObjectName(QStringLiteral("PanelCtrl"));
    ui->frameLayout->setObjectName(QStringLiteral("PlayCtrlPanel"));
    ui->btnLayout01->setObjectName(QStringLiteral("Screen1"));
    ui->btnLayout04->setObjectName(QStringLiteral("Screen4_1"));
    ui->btnCloseAll->setObjectName(QStringLiteral("CloseAll"));
    ui->btnSnapAll->setObjectName(QStringLiteral("SnapAll"));
    ui->label->setObjectName(QStringLiteral("Record"));
    ui->listWidget->setObjectName(QStringLiteral("ListWidget"));
    ui->btnHideDown->setObjectName(QStringLiteral("btnHideHorizontal"));
    ui->frame->setObjectName(QStringLiteral("PanelBackgroud2_2"));
    ui->frame_2->setObjectName(QStringLiteral("PanelBackground8_2"));
    ui->btnviewdetails->setObjectName(QStringLiteral("QuickSearchBtn"));
    ui->framedown->setObjectName(QStringLiteral("PanelBackgroud2_2"));
    ui->frameRecordListTitle->setObjectName(QStringLiteral("PanelBackground8_2"));
    ui->cbxAlarmFilter->setView(new QListView(ui->cbxAlarmFilter));
}

void VehicleLiveForm::ConnectSignals()
{
    // Queued, so OnReportEvent runs from the form's event loop whatever thread calls Update.
    connect(this, &VehicleLiveForm::report_event, this, &VehicleLiveForm::OnReportEvent, Qt::QueuedConnection);
    connect(ui->listWidget, &QListWidget::itemClicked, this, &VehicleLiveForm::OnPassingPicClicked);
    FaceLiveHelper::ConnectTree(ui->oGroup, ui->oVideoPlay);
    connect(ui->oVideoPlay, &VideoManager::playstatus_changed, this, &VehicleLiveForm::OnPanelPlayChange);
    connect(ui->tableViewAlarm, &VehicleAlarmRecordEX::rowSelectChanged, this, &VehicleLiveForm::OnSelRowChanged);
    connect(ui->tableViewAlarm, &QAbstractItemView::entered, this, &VehicleLiveForm::mouseEnterEncView);
    connect(ui->tableViewAlarm, &QAbstractItemView::doubleClicked, this, &VehicleLiveForm::OnDetailsShow);
}

// ---- events ---------------------------------------------------------------------------------

void VehicleLiveForm::Update(CEventBean* event)
{
    if (!event || event->type != kEventVehicle)
        return;
    // The service's record lives only during this call: the copy carries its own.
    auto* copy = new CEventBean(*event);
    copy->B = FaceLiveHelper::CopyPayload<CVehicleRecordLogInfo>(event);
    // The copy is registered with freeEvent as its release call; OnReportEvent takes it back
    // before freeing it itself.
    emit report_event(m_parcels.Hold(copy, freeEvent));
}

void VehicleLiveForm::OnReportEvent(CEventBean* event)
{
    if (!event)
        return;
    // Taken back from m_parcels, so the freeEvent below is the only release.
    m_parcels.Take(event);
    if (const CVehicleRecordLogInfo* record = recordOf(event)) {
        if (record->recordFlags & kFlagAlarm)
            AddAlarmRecord(*record);
        if (record->recordFlags & kFlagPassing)
            AddSnapshotItem(*record);
    }
    // The lists and the strip hold their own copies of the record, so the event can go.
    freeEvent(event);
}

bool VehicleLiveForm::IsSubscribed(const CVehicleRecordLogInfo& record) const
{
    return subscribedChannels.contains(qint64(quint64(record.channelId)));
}

void VehicleLiveForm::AddAlarmRecord(const CVehicleRecordLogInfo& record)
{
    // Every alarm is kept in allAlarms whatever the filter, so switching back to "All" restores
    // the full list.
    FaceLiveHelper::PushFront(allAlarms, record);
    if (alarmFilter != 0 && !IsSubscribed(record))
        return;
    FaceLiveHelper::PushFront(shownAlarms, record);
    // While the table is hidden, the model is not refreshed here.
    if (ui->tableViewAlarm->isVisible())
        alarmModel->Refresh();
}

void VehicleLiveForm::AddSnapshotItem(const CVehicleRecordLogInfo& record)
{
    FaceLiveHelper::AddSnapItem(ui->listWidget, new CustomVehicleListWidgetItem(ui->listWidget, record),
                                thumbnail(record.platePicData), record.snapshotTime, kMaxSnaps);
}

// ---- panes and subscriptions ----------------------------------------------------------------

void VehicleLiveForm::OnPanelPlayChange(VIDEO_PLAY_TYPE_E type, CHN_ID chn, N_HWND hwnd)
{
    // FollowPane updates subscribedChannels; when it reports a change, the filter is applied again
    // with the new subscriptions.
    if (FaceLiveHelper::FollowPane(SMART_SUBSCRIBE_VEHICLE, type, chn, hwnd, subscribedChannels))
        OnAlarmFilter();
}

void VehicleLiveForm::on_btnLayout01_clicked()
{
    ui->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_E(0));
}

void VehicleLiveForm::on_btnLayout04_clicked()
{
    ui->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_E(3));
}

void VehicleLiveForm::on_btnCloseAll_clicked()
{
    ui->oVideoPlay->OnCloseAllInThread();
}

void VehicleLiveForm::on_btnSnapAll_clicked()
{
    ui->oVideoPlay->OnClickSnapAll();
}

// Checked means the lower area is shown.
void VehicleLiveForm::on_btnHideDown_clicked()
{
    // The checked state is set from the frame's visibility rather than from the button's own
    // toggle, so both stay in step.
    if (ui->frame_3->isVisible()) {
        ui->btnHideDown->setChecked(false);
        ui->frame_3->hide();
    } else {
        ui->btnHideDown->setChecked(true);
        ui->frame_3->show();
    }
}

// Clears alarms, snapshots, the tree filter and the picture; the playing panes and subscriptions
// are left as they are.
void VehicleLiveForm::ResetForm()
{
    allAlarms.clear();
    shownAlarms.clear();
    alarmModel->Refresh();
    ui->listWidget->clear();
    ui->oGroup->ClearFilterAndRefresh();
    ShowNoPicture();
}

void VehicleLiveForm::StopAll()
{
    FaceLiveHelper::StopAll(ui->oVideoPlay, ui->oGroup);
}

// ---- alarms ---------------------------------------------------------------------------------

void VehicleLiveForm::OnAlarmFilter()
{
    const int f = ui->cbxAlarmFilter->currentData().toInt();
    // Staying on "All" has nothing to rebuild. "Current" is rebuilt on every call because
    // subscriptions may have changed.
    if (alarmFilter == 0 && f == 0)
        return;
    alarmFilter = f;
    // For example, with alarms from channels A, B and A and only A subscribed, "Current" keeps the
    // two A records; choosing "All" again copies all three back.
    if (f == 1)
        FaceLiveHelper::KeepChannels(allAlarms, subscribedChannels, shownAlarms);
    else
        shownAlarms = allAlarms;
    // The previously selected row may no longer exist, so the picture goes back to the
    // placeholder.
    ShowNoPicture();
    if (ui->tableViewAlarm->isVisible())
        alarmModel->Refresh();
}

void VehicleLiveForm::OnSelRowChanged(int row)
{
    ShowAlarmAt(row);
}

bool VehicleLiveForm::ShowAlarmAt(int row)
{
    // Out-of-range rows, including -1 when nothing is selected, return false, so callers do not
    // open the dialog.
    if (row < 0 || row >= shownAlarms.size())
        return false;
    OnGetAlarmDetials(shownAlarms.at(row).recordId);
    return true;
}

// The shown record first: under "Current" a shown record may have left the full list.
void VehicleLiveForm::OnGetAlarmDetials(quint32 ulRecordId)
{
    CVehicleRecordLogInfo record;
    const CVehicleRecordLogInfo* found = findLast(shownAlarms, ulRecordId);
    if (!found)
        found = findLast(allAlarms, ulRecordId);
    // When no list has the id, a default-constructed record is shown.
    if (found)
        record = *found;
    // The picture fetch fills the record's snapshot, which the dialog needs, so this call must
    // come before ShowRecord.
    ShowAlarmPicture(record);
    alarmDetail->ShowRecord(record);
}

void VehicleLiveForm::ShowAlarmPicture(CVehicleRecordLogInfo& record)
{
    CServiceManager::GetInstance()->VehicleGetRecordPicSingle(record);
    QImage image;
    if (!record.snapshotPicData.isEmpty() && image.loadFromData(record.snapshotPicData) && image.height() > 0) {
        // Keeps the aspect ratio at a height of 196: a 1920x1080 snapshot gives 1920 × 196 / 1080
        // = 348. The 64-bit product cannot overflow.
        const int width = int(qint64(image.width()) * kAlarmPicHeight / image.height());
        // Very tall images round down to width 0, for example 1x300, and fall back to the
        // placeholder.
        if (width > 0) {
            ui->widgetPic->setPixmap(QPixmap::fromImage(
                image.scaled(width, kAlarmPicHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
            return;
        }
    }
    ShowNoPicture();
}

void VehicleLiveForm::ShowNoPicture()
{
    ui->widgetPic->setPixmap(QPixmap(QLatin1String(kLoadFailLiveform)));
}

void VehicleLiveForm::OnDetailsShow()
{
    // Shows the record that OnGetAlarmDetials last passed to the dialog.
    UiSeam::Exec(alarmDetail);
}

void VehicleLiveForm::on_btnviewdetails_clicked()
{
    if (ShowAlarmAt(ui->tableViewAlarm->currentIndex().row()))
        UiSeam::Exec(alarmDetail);
}

void VehicleLiveForm::mouseEnterEncView(const QModelIndex& index)
{
    alarmModel->SetHoverRow(index.row());
}

// Both lists are newest first: Previous steps to the older record, wrapping to the newest.
void VehicleLiveForm::StepAlarm(int step)
{
    const int n = shownAlarms.size();
    const int r = ui->tableViewAlarm->currentIndex().row();
    // Stepping needs a selected row inside the shown list.
    if (n == 0 || r < 0 || r >= n)
        return;
    const int next = FaceLiveHelper::Wrap(r, step, n);
    ui->tableViewAlarm->selectRow(next);
    ShowAlarmAt(next);
}

void VehicleLiveForm::OnAlarmPreDetailShow()
{
    // Previous is +1 because the lists are newest first.
    StepAlarm(1);
}

void VehicleLiveForm::OnAlarmNextDetailShow()
{
    StepAlarm(-1);
}

// ---- snapshots ------------------------------------------------------------------------------

void VehicleLiveForm::OnPassingPicClicked(QListWidgetItem* item)
{
    // Items of any other type are ignored.
    auto* snap = dynamic_cast<CustomVehicleListWidgetItem*>(item);
    if (!snap)
        return;
    // The record is loaded into the dialog before it runs.
    snapDetail->ShowRecord(snap->m_info);
    UiSeam::Exec(snapDetail);
}

void VehicleLiveForm::StepPassing(int step)
{
    // With no current strip row there is nothing to step from.
    if (ui->listWidget->currentRow() < 0)
        return;
    QListWidgetItem* item = FaceLiveHelper::StepSnapStrip(ui->listWidget, step);
    if (auto* snap = dynamic_cast<CustomVehicleListWidgetItem*>(item))
        snapDetail->ShowRecord(snap->m_info);
}

void VehicleLiveForm::OnPassingPreDetailShow()
{
    // Same direction as in the alarm table: Previous is +1.
    StepPassing(1);
}

void VehicleLiveForm::OnPassingNextDetailShow()
{
    StepPassing(-1);
}
