/*
 * A floating PTZ control panel for one channel. setupUi lays out the pad, the lens controls, the
 * preset and patrol tabs and a foldable switch row, and the constructor styles, wires and folds
 * them. SetChannel binds a channel only if it can be steered, and OnSetInfoTimeOut then reloads
 * its name, speed, 3D state and tab. Each button sends one command through CServiceManager and
 * turns a nonzero result into a pop-up message. The patrol tab follows the device through
 * updateCruiseStatus, which runs on tab switches and, through a queued report_event, on PTZ
 * service events; m_nSelCruise, m_nRunningCruise and route 0, the recorded track, tie its steps
 * together.
 */
#include "video_ptz.h"
#include "common_log.h"
#include "live_add_preset.h"
#include "live_patrol_route.h"
#include "live_watch_dlg.h"
#include "my_messagbox.h"
#include "video_patrol_combobox_in_ptz.h"
#include "pop_info.h"
#include "video_preset_combobox_in_ptz.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QBitmap>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Makes an unfocusable button whose object name lets connectSlotsByName find its
// on_<name>_<signal> slots. The tip strings arrive marked with QT_TRANSLATE_NOOP and are
// translated here in the same VideoPtz context.
QPushButton* makeButton(QWidget* parent, const char* name, const char* tip = nullptr)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    if (tip)
        b->setToolTip(QCoreApplication::translate("VideoPtz", tip));
    // NoFocus keeps a click from pulling the keyboard focus onto the button.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Formats a combo entry as the number followed by the name in brackets, so 3 and Gate give
// 3[Gate]. getCurrentInfo parses this exact shape back, which means a name containing '[' cannot
// be parsed there.
QString itemText(int number, const QString& name)
{
    return QString::number(number) + QLatin1Char('[') + name + QLatin1Char(']');
}

} // namespace

// Builds the form from top to bottom: the title row, the steering area with fixed pixel positions,
// a separator, the unfold bar, the switch extension and the fold bar. Widgets that share one
// position are told apart only by which of them the class shows.
void Ui_VideoPtz::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("VideoPtz"));
    form->resize(411, 280);
    form->setMinimumWidth(411);
    auto* stack = new QVBoxLayout(form);
    stack->setSpacing(0);
    stack->setContentsMargins(0, 0, 0, 0);

    widgetHead = new QWidget(form);
    widgetHead->setObjectName(QStringLiteral("widgetHead"));
    widgetHead->setMaximumHeight(20);
    widgetHead->setMinimumHeight(20);
    auto* head = new QHBoxLayout(widgetHead);
    head->setContentsMargins(6, 0, 0, 0);
    Name = new QLabel(widgetHead);
    Name->setObjectName(QStringLiteral("Name"));
    Name->setTextFormat(Qt::PlainText);
    btnClose = makeButton(widgetHead, "btnClose");
    btnClose->setFixedSize(20, 20);
    head->addWidget(Name, 1);
    head->addWidget(btnClose);
    stack->addWidget(widgetHead);

    ptzwidget = new QWidget(form);
    ptzwidget->setObjectName(QStringLiteral("ptzwidget"));
    ptzwidget->setMaximumSize(411, 121);
    ptzwidget->setMinimumHeight(100);
    // Fills the 3x3 pad row by row through pointers to the members. Column i % 3 and row i / 3
    // each step 36 px, so i = 4 (btnStop) lands at (44, 42).
    QPushButton** pad[9] = {&btnNW, &btnN, &btnNE, &btnW, &btnStop, &btnE, &btnSW, &btnS, &btnSE};
    const char* padNames[9] = {"btnNW", "btnN", "btnNE", "btnW", "btnStop", "btnE", "btnSW", "btnS", "btnSE"};
    for (int i = 0; i < 9; ++i) {
        *pad[i] = makeButton(ptzwidget, padNames[i]);
        (*pad[i])->setGeometry(8 + (i % 3) * 36, 6 + (i / 3) * 36, 32, 32);
        (*pad[i])->setCursor(Qt::PointingHandCursor);
    }

    // The lens block has plus, caption and minus for focus on row 0, and the same three for zoom
    // on row 1.
    widget = new QWidget(ptzwidget);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(122, 4, 112, 58);
    auto* gridLayout = new QGridLayout(widget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 2);
    btnFocusPlus = makeButton(widget, "btnFocusPlus", QT_TRANSLATE_NOOP("VideoPtz", "Focus +"));
    btnFocus = makeButton(widget, "btnFocus");
    btnFocusSub = makeButton(widget, "btnFocusSub", QT_TRANSLATE_NOOP("VideoPtz", "Focus -"));
    btnZoomPlus = makeButton(widget, "btnZoomPlus", QT_TRANSLATE_NOOP("VideoPtz", "Zoom +"));
    btnZoom = makeButton(widget, "btnZoom");
    btnZoomSub = makeButton(widget, "btnZoomSub", QT_TRANSLATE_NOOP("VideoPtz", "Zoom -"));
    for (QPushButton* b : {btnFocusPlus, btnFocusSub, btnZoomPlus, btnZoomSub}) {
        b->setIconSize(QSize(24, 24));
        b->setFixedSize(26, 26);
    }
    btnFocus->setFixedSize(56, 26);
    btnZoom->setFixedSize(56, 26);
    // The captions and tab names are texts, so that they follow the client's language; the
    // style sheet draws their frames.
    btnFocus->setText(QCoreApplication::translate("VideoPtz", "Focus"));
    btnZoom->setText(QCoreApplication::translate("VideoPtz", "Zoom"));
    gridLayout->addWidget(btnFocusPlus, 0, 0);
    gridLayout->addWidget(btnFocus, 0, 1);
    gridLayout->addWidget(btnFocusSub, 0, 2);
    gridLayout->addWidget(btnZoomPlus, 1, 0);
    gridLayout->addWidget(btnZoom, 1, 1);
    gridLayout->addWidget(btnZoomSub, 1, 2);

    // Both 3D buttons sit on the same spot; Refresh3DButtons shows one of them according to the
    // optics mode.
    btn3D = makeButton(ptzwidget, "btn3D", QT_TRANSLATE_NOOP("VideoPtz", "3D Positioning"));
    btn3DOff = makeButton(ptzwidget, "btn3DOff", QT_TRANSLATE_NOOP("VideoPtz", "3D Positioning"));
    for (QPushButton* b : {btn3D, btn3DOff}) {
        b->setIconSize(QSize(50, 25));
        b->setGeometry(153, 72, 50, 25);
        b->setText(QCoreApplication::translate("VideoPtz", "3D"));
    }

    // These are the tab headers. Each one has an Off twin on the same spot, and the tab functions
    // show the Off twin of the open tab and the plain button of the other tab.
    btnPreset = makeButton(ptzwidget, "btnPreset", QT_TRANSLATE_NOOP("VideoPtz", "Preset"));
    btnPresetOff = makeButton(ptzwidget, "btnPresetOff", QT_TRANSLATE_NOOP("VideoPtz", "Preset"));
    btnPatrol = makeButton(ptzwidget, "btnPatrol", QT_TRANSLATE_NOOP("VideoPtz", "Patrol"));
    btnPatrolOff = makeButton(ptzwidget, "btnPatrolOff", QT_TRANSLATE_NOOP("VideoPtz", "Patrol"));
    btnPreset->setGeometry(244, 6, 76, 24);
    btnPresetOff->setGeometry(244, 6, 76, 24);
    btnPatrol->setGeometry(324, 6, 76, 24);
    btnPatrolOff->setGeometry(324, 6, 76, 24);
    for (QPushButton* b : {btnPreset, btnPresetOff})
        b->setText(QCoreApplication::translate("VideoPtz", "Preset"));
    for (QPushButton* b : {btnPatrol, btnPatrolOff})
        b->setText(QCoreApplication::translate("VideoPtz", "Patrol"));

    // Both combo boxes share one place, and only the combo of the open tab is shown.
    cbxPreset = new PresetComboBoxInPtz(ptzwidget);
    cbxPreset->setObjectName(QStringLiteral("cbxPreset"));
    cbxPreset->setGeometry(244, 38, 156, 24);
    btnGotoPreset = makeButton(ptzwidget, "btnGotoPreset", QT_TRANSLATE_NOOP("VideoPtz", "Go to Preset"));
    btnAddPreset = makeButton(ptzwidget, "btnAddPreset", QT_TRANSLATE_NOOP("VideoPtz", "Add Preset"));
    btnDelPreset = makeButton(ptzwidget, "btnDelPreset", QT_TRANSLATE_NOOP("VideoPtz", "Delete Preset"));
    btnGotoPreset->setGeometry(256, 72, 32, 28);
    btnAddPreset->setGeometry(306, 72, 32, 28);
    btnDelPreset->setGeometry(356, 72, 32, 28);

    cbxPatrol = new PatrolComboBoxInPtz(ptzwidget);
    cbxPatrol->setObjectName(QStringLiteral("cbxPatrol"));
    cbxPatrol->setGeometry(244, 38, 156, 24);
    btnStartPatrol = makeButton(ptzwidget, "btnStartPatrol", QT_TRANSLATE_NOOP("VideoPtz", "Start Patrol"));
    stopBtn = makeButton(ptzwidget, "stopBtn", QT_TRANSLATE_NOOP("VideoPtz", "Stop Patrol"));
    btnRec = makeButton(ptzwidget, "btnRec", QT_TRANSLATE_NOOP("VideoPtz", "Record Patrol"));
    stopRecordBtn = makeButton(ptzwidget, "stopRecordBtn", QT_TRANSLATE_NOOP("VideoPtz", "Finish Recording"));
    btnAddPatrol = makeButton(ptzwidget, "btnAddPatrol", QT_TRANSLATE_NOOP("VideoPtz", "Add Patrol"));
    btnPatrolEdit = makeButton(ptzwidget, "btnPatrolEdit", QT_TRANSLATE_NOOP("VideoPtz", "Edit Patrol"));
    btnDelPatrol = makeButton(ptzwidget, "btnDelPatrol", QT_TRANSLATE_NOOP("VideoPtz", "Delete Patrol"));
    btnPlan = makeButton(ptzwidget, "btnPlan", QT_TRANSLATE_NOOP("VideoPtz", "Set Patrol"));
    btnWatch = makeButton(ptzwidget, "btnWatch", QT_TRANSLATE_NOOP("VideoPtz", "Auto Guard"));
    // Start and stop overlap, and so do record and finish; the patrol state decides which button
    // of each pair shows.
    btnStartPatrol->setGeometry(244, 72, 30, 28);
    stopBtn->setGeometry(244, 72, 30, 28);
    btnRec->setGeometry(276, 72, 30, 28);
    stopRecordBtn->setGeometry(276, 72, 30, 28);
    btnAddPatrol->setGeometry(308, 72, 30, 28);
    btnPatrolEdit->setGeometry(340, 72, 30, 28);
    btnDelPatrol->setGeometry(372, 72, 30, 28);
    btnPlan->setGeometry(244, 98, 30, 20);
    btnWatch->setGeometry(276, 98, 30, 20);
    stack->addWidget(ptzwidget);

    label_3 = new QLabel(form);
    label_3->setObjectName(QStringLiteral("label_3"));
    label_3->setFixedHeight(2);
    stack->addWidget(label_3);

    widget_show = new QWidget(form);
    widget_show->setObjectName(QStringLiteral("widget_show"));
    widget_show->setMaximumSize(411, 12);
    widget_show->setMinimumHeight(12);
    auto* showRow = new QHBoxLayout(widget_show);
    showRow->setContentsMargins(0, 0, 0, 0);
    btnShowPtz = makeButton(widget_show, "btnShowPtz");
    btnShowPtz->setMaximumHeight(15);
    btnShowPtz->setFixedWidth(68);
    showRow->addStretch(1);
    showRow->addWidget(btnShowPtz);
    showRow->addStretch(1);
    stack->addWidget(widget_show);

    // The foldable extension is 90 px high; unfolding adds exactly this to the folded height of
    // 153 px, which gives 243.
    ptzwidget_2 = new QWidget(form);
    ptzwidget_2->setObjectName(QStringLiteral("ptzwidget_2"));
    ptzwidget_2->setMaximumSize(411, 90);
    ptzwidget_2->setMinimumHeight(90);
    auto* ext = new QVBoxLayout(ptzwidget_2);
    ext->setContentsMargins(8, 4, 8, 4);
    ext->setSpacing(4);
    auto* speedRow = new QHBoxLayout;
    label = new QLabel(QCoreApplication::translate("VideoPtz", "Speed:"), ptzwidget_2);
    label->setObjectName(QStringLiteral("label"));
    btnSpeedDe = makeButton(ptzwidget_2, "btnSpeedDe");
    btnSpeedIn = makeButton(ptzwidget_2, "btnSpeedIn");
    btnSpeedDe->setFixedSize(18, 18);
    btnSpeedIn->setFixedSize(18, 18);
    sldSpeed = new QSlider(Qt::Horizontal, ptzwidget_2);
    sldSpeed->setObjectName(QStringLiteral("sldSpeed"));
    sldSpeed->setMinimumSize(200, 12);
    sldSpeed->setFixedHeight(12);
    speedRow->addWidget(label);
    speedRow->addWidget(btnSpeedDe);
    speedRow->addWidget(sldSpeed, 1);
    speedRow->addWidget(btnSpeedIn);
    ext->addLayout(speedRow);
    label_2 = new QLabel(ptzwidget_2);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setFixedHeight(2);
    ext->addWidget(label_2);
    auto* switchRow = new QHBoxLayout;
    switchRow->setSpacing(6);
    // The ten switch buttons form five Off/On pairs in one row. ResetSwitches hides the Off member
    // of each pair, and each click swaps within its pair, so five buttons show at a time.
    QPushButton** sw[10] = {&btnLightOff_2, &btnLightOn_2, &btnWiperOff_2, &btnWiperOn_2, &btnIROff_2,
                            &btnIROn_2,     &btnHeatOff_2, &btnHeatOn_2,   &btnSnowOff_2, &btnSnowOn_2};
    const char* swNames[10] = {"btnLightOff_2", "btnLightOn_2", "btnWiperOff_2", "btnWiperOn_2", "btnIROff_2",
                               "btnIROn_2",     "btnHeatOff_2", "btnHeatOn_2",   "btnSnowOff_2", "btnSnowOn_2"};
    const char* swTips[10] = {
        QT_TRANSLATE_NOOP("VideoPtz", "Light Off"),
        QT_TRANSLATE_NOOP("VideoPtz", "Light On"),
        QT_TRANSLATE_NOOP("VideoPtz", "Wiper Off"),
        QT_TRANSLATE_NOOP("VideoPtz", "Wiper On"),
        QT_TRANSLATE_NOOP("VideoPtz", "IR Off"),
        QT_TRANSLATE_NOOP("VideoPtz", "IR On"),
        QT_TRANSLATE_NOOP("VideoPtz", "Heater Off"),
        QT_TRANSLATE_NOOP("VideoPtz", "Heater On"),
        QT_TRANSLATE_NOOP("VideoPtz", "Snow Removal Off"),
        QT_TRANSLATE_NOOP("VideoPtz", "Snow Removal On"),
    };
    switchRow->addStretch(1);
    for (int i = 0; i < 10; ++i) {
        *sw[i] = makeButton(ptzwidget_2, swNames[i], swTips[i]);
        (*sw[i])->setFixedSize(48, 32);
        switchRow->addWidget(*sw[i]);
    }
    switchRow->addStretch(1);
    ext->addLayout(switchRow);
    label_4 = new QLabel(ptzwidget_2);
    label_4->setObjectName(QStringLiteral("label_4"));
    label_4->setFixedHeight(2);
    ext->addWidget(label_4);
    stack->addWidget(ptzwidget_2);

    widget_hide = new QWidget(form);
    widget_hide->setObjectName(QStringLiteral("widget_hide"));
    widget_hide->setMaximumHeight(12);
    widget_hide->setMinimumHeight(12);
    auto* hideRow = new QHBoxLayout(widget_hide);
    hideRow->setContentsMargins(0, 0, 0, 0);
    btnHidePtz = makeButton(widget_hide, "btnHidePtz");
    btnHidePtz->setFixedSize(68, 12);
    hideRow->addStretch(1);
    hideRow->addWidget(btnHidePtz);
    hideRow->addStretch(1);
    stack->addWidget(widget_hide);

    // Slots are wired here while the widgets still carry their form names. The constructor's later
    // renaming for the style sheet does not undo these connections.
    QMetaObject::connectSlotsByName(form);
}

VideoPtz::VideoPtz(QWidget* parent) : QWidget(parent), ui(new Ui_VideoPtz)
{
    ui->setupUi(this);

    // Pad buttons take the shape of their pictures.
    const std::pair<QPushButton*, const char*> masks[9] = {
        {ui->btnNW, ":/pic/ptz/ptz-left-up.png"},     {ui->btnN, ":/pic/ptz/ptz-up.png"},
        {ui->btnNE, ":/pic/ptz/ptz-right-up.png"},    {ui->btnW, ":/pic/ptz/ptz-left.png"},
        {ui->btnStop, ":/pic/ptz/ptz-stop.png"},      {ui->btnE, ":/pic/ptz/ptz-right.png"},
        {ui->btnSW, ":/pic/ptz/ptz-left-down.png"},   {ui->btnS, ":/pic/ptz/ptz-down.png"},
        {ui->btnSE, ":/pic/ptz/ptz-right-down.png"}};
    // A pad button whose picture loads takes that picture's size and alpha mask, so only its drawn
    // shape takes clicks. If the picture does not load, the button keeps the 32x32 box from
    // setupUi.
    for (const auto& m : masks) {
        const QPixmap pic(QLatin1String(m.second));
        if (!pic.isNull()) {
            m.first->setFixedSize(pic.size());
            m.first->setMask(pic.mask());
        }
    }

    // Style names (the form's names have connected the slots by now).
    const std::pair<QWidget*, const char*> styles[] = {
        {this, "PopWindBackgroud"},         {ui->ptzwidget, "PopWindBackgroud"},
        {ui->widget_show, "PopWindBackgroud"}, {ui->ptzwidget_2, "PopWindBackgroud"},
        {ui->widget_hide, "PopWindBackgroud"}, {ui->widgetHead, "PopWindTitle"},
        {ui->btnClose, "CloseBtn4"},        {ui->btnN, "North"},
        {ui->btnNE, "NorthEast"},           {ui->btnE, "East"},
        {ui->btnSE, "SouthEast"},           {ui->btnS, "South"},
        {ui->btnSW, "SouthWest"},           {ui->btnW, "West"},
        {ui->btnNW, "NorthWest"},           {ui->btnStop, "PtzStop"},
        {ui->btnFocusPlus, "PtzIncrease"},  {ui->btnZoomPlus, "PtzIncrease"},
        {ui->btnFocusSub, "PtzDecrease"},   {ui->btnZoomSub, "PtzDecrease"},
        {ui->btnFocus, "PtzFocus"},         {ui->btnZoom, "PtzZoom"},
        {ui->btn3D, "3DPosition"},          {ui->btn3DOff, "3DPositionOff"},
        {ui->btnAddPreset, "PtzAdd"},       {ui->btnAddPatrol, "PtzAdd"},
        {ui->btnDelPreset, "PtzDel"},       {ui->btnDelPatrol, "PtzDel"},
        {ui->btnPatrolEdit, "PtzEdit"},     {ui->btnGotoPreset, "GotoPreset"},
        {ui->btnPlan, "PatrolPlan"},        {ui->btnRec, "PatrolRecord"},
        {ui->btnStartPatrol, "PatrolStart"}, {ui->stopBtn, "PatrolRecordStop"},
        {ui->stopRecordBtn, "PatrolRecordStop"}, {ui->btnLightOn_2, "LightOff"},
        {ui->btnLightOff_2, "LightOn"},     {ui->btnWiperOn_2, "WiperOff"},
        {ui->btnWiperOff_2, "WiperOn"},     {ui->btnIROn_2, "IROff"},
        {ui->btnIROff_2, "IROn"},           {ui->btnHeatOn_2, "HeatOff"},
        {ui->btnHeatOff_2, "HeatOn"},       {ui->btnSnowOn_2, "WipeSnowOff"},
        {ui->btnSnowOff_2, "WipeSnowOn"},   {ui->label_2, "SpilitLabel"},
        {ui->label_3, "SpilitLabel"},       {ui->label_4, "SpilitLabel"},
        {ui->cbxPreset, "PatrolComboBoxInPtz"}, {ui->cbxPatrol, "PatrolComboBoxInPtz"}};
    // After this loop, the listed widgets answer to style names such as North instead of their
    // form names, so code must reach them through the ui pointers.
    for (const auto& s : styles)
        s.first->setObjectName(QLatin1String(s.second));
    // Without this attribute, the style sheet does not paint the background of a plain QWidget
    // subclass.
    setAttribute(Qt::WA_StyledBackground, true);

    // Speed steps run from 1 to 9, one step per page key or per click on the groove.
    ui->sldSpeed->setRange(1, 9);
    ui->sldSpeed->setPageStep(1);

    // The panel starts folded at 153 px, the same height that on_btnHidePtz_clicked returns to.
    ui->widget_show->show();
    ui->ptzwidget_2->hide();
    ui->widget_hide->hide();
    resize(411, 153);

    // A tool window kept on top; on X11 it stays managed so that it can take the focus.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

    // An m_chn of -1 means no channel is bound. OnSetSpeed and Refresh3DButtons return early on
    // it, and OnSetInfoTimeOut only clears the name.
    m_bOpened = false;
    m_chn = -1;

    // Every direction and lens button reports its release to OnBtnReleased, which picks the
    // matching stop command. btnStop is not in this list because it acts on click.
    for (QPushButton* b : {ui->btnN, ui->btnNE, ui->btnE, ui->btnSE, ui->btnS, ui->btnSW, ui->btnW, ui->btnNW,
                           ui->btnZoomPlus, ui->btnZoomSub, ui->btnFocusPlus, ui->btnFocusSub})
        connect(b, &QPushButton::released, this, &VideoPtz::OnBtnReleased);
    // activated fires only when the user picks an entry, so a selection set in code does not
    // reparse the text here.
    connect(ui->cbxPatrol, QOverload<int>::of(&QComboBox::activated), this, &VideoPtz::getCurrentInfo);
    connect(ui->cbxPatrol, &PatrolComboBoxInPtz::showPatrolList, this, &VideoPtz::OnGetPatrolList);
    connect(ui->cbxPreset, &PresetComboBoxInPtz::showPresetList, this, &VideoPtz::OnGetPresetList);
    // valueChanged also fires when OnSetInfoTimeOut sets a different stored speed, so binding a
    // channel can write that speed back to the device.
    connect(ui->sldSpeed, &QSlider::valueChanged, this, &VideoPtz::OnSetSpeed);

    // Everything in both tabs starts hidden. on_btnPreset_clicked then opens the preset tab, and
    // ResetSwitches shows the On buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->cbxPreset, ui->btnGotoPreset, ui->btnAddPreset, ui->btnDelPreset, ui->cbxPatrol, ui->btnStartPatrol,
             ui->stopBtn, ui->btnRec, ui->stopRecordBtn, ui->btnAddPatrol, ui->btnPatrolEdit, ui->btnDelPatrol,
             ui->btnPlan, ui->btnWatch, ui->btn3DOff, ui->btnPresetOff, ui->btnPatrolOff})
        w->hide();
    on_btnPreset_clicked();
    ResetSwitches();

    // Using a QListView as the popup lets the style sheet reach the list's scroll bar by its name.
    for (QComboBox* c : {static_cast<QComboBox*>(ui->cbxPreset), static_cast<QComboBox*>(ui->cbxPatrol)}) {
        auto* view = new QListView(c);
        c->setView(view);
        view->verticalScrollBar()->setObjectName(QStringLiteral("TimelineScrollbarVertical"));
    }
    // AppendPatrolItem casts this model to QStandardItemModel, so the model must stay of that
    // type.
    ui->cbxPatrol->setModel(new QStandardItemModel(ui->cbxPatrol));
    ui->btnWatch->hide();

    // Route number 0 stands for the recorded track everywhere in this class; this bean is what the
    // record and track service calls take.
    m_trackCruise.number = 0;
    m_trackCruise.name = "Recorded Patrol";

    // Update only touches atomic flags and emits report_event. The queued connection then runs
    // updateCruiseStatus later in this object's thread, whichever thread called Update.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_PTZ);
    connect(this, &VideoPtz::report_event, this, &VideoPtz::updateCruiseStatus, Qt::QueuedConnection);
}

VideoPtz::~VideoPtz()
{
    // Detaches first so that no event arrives during teardown, then takes the position line off
    // its window. The route dialog has no parent, so it has to be deleted here by hand.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_PTZ);
    ShowPositionLine(false);
    if (m_pRoute)
        delete m_pRoute.data();
    delete ui;
}

QString VideoPtz::Title() const
{
    return m_strTitle;
}

void VideoPtz::Update(CEventBean* event)
{
    // Only these two event types count, and only while the patrol tab is open. m_nEventPending
    // makes updateCruiseStatus read the state with UpdateCruiseStatus and drop failures silently.
    if (event && (event->type == 75 || event->type == 76) && m_nShownTab.load() == 1) {
        m_nEventPending = 1;
        emit report_event();
    }
}

// ---- binding ----------------------------------------------------------------------------

void VideoPtz::SetChannel(const QString& title, CHN_ID chn, int paneIndex, WId window)
{
    // A negative channel is logged and leaves the current binding unchanged.
    if (chn < 0) {
        QV_LOG(3, QStringLiteral("Invalid Chn [%1]").arg(chn));
        return;
    }
    CChannelBean bean;
    CServiceManager::GetInstance()->GetChnInfo(chn, bean);
    // Binds only a channel whose ptzFlag is nonzero and whose ability has bit 0x8 set. For any
    // other channel, 3D mode is undone on the window still bound and the panel hides.
    if (bean.ptzFlag != 0 && (bean.ability & 0x8)) {
        m_strTitle = title;
        ui->Name->setText(title);
        m_chn = chn;
        m_nPaneIndex = paneIndex;
        m_window = window;
        // m_nRecordedPatrol decides whether btnRec can ever be enabled for this channel.
        m_nRecordedPatrol = bean.recordedPatrol;
        if (isVisible())
            ShowPositionLine(true);   // moved on to another pane
        OnSetInfoTimeOut();
    } else {
        ResetOptics();
        hide();
    }
}

void VideoPtz::OnSetInfoTimeOut()
{
    // With no channel bound, only the title is cleared.
    if (m_chn == -1) {
        ui->Name->clear();
        return;
    }
    CChannelBean bean;
    // When the lookup succeeds, the service's channel name replaces the title passed to
    // SetChannel, and the stored speed moves the slider.
    if (CServiceManager::GetInstance()->GetChnInfo(m_chn, bean) == 0) {
        ui->Name->setText(QString::fromStdString(bean.name));
        ui->sldSpeed->setValue(bean.ptzSpeed);
    }
    Refresh3DButtons();
    ResetTabs();
    // Switch states are not read from the device, so every pair falls back to showing its On
    // button.
    ResetSwitches();
}

// ---- pad, lens, speed, switches -----------------------------------------------------------

void VideoPtz::SendPtzCommand(int code)
{
    // Every steering call passes through here. The int code is cast to tagPtzCmd, and any nonzero
    // result is shown as its error text.
    const int r = CServiceManager::GetInstance()->PtzSetCommand(m_chn, static_cast<tagPtzCmd>(code));
    if (r != 0)
        ShowFailure(r);
}

// A direction press starts a move that lasts until OnBtnReleased sends PTZ_CMD_STOP.
void VideoPtz::on_btnW_pressed() { SendPtzCommand(PTZ_CMD_LEFT); }
void VideoPtz::on_btnNW_pressed() { SendPtzCommand(PTZ_CMD_UP_LEFT); }
void VideoPtz::on_btnN_pressed() { SendPtzCommand(PTZ_CMD_UP); }
void VideoPtz::on_btnNE_pressed() { SendPtzCommand(PTZ_CMD_UP_RIGHT); }
void VideoPtz::on_btnE_pressed() { SendPtzCommand(PTZ_CMD_RIGHT); }
void VideoPtz::on_btnSE_pressed() { SendPtzCommand(PTZ_CMD_DOWN_RIGHT); }
void VideoPtz::on_btnS_pressed() { SendPtzCommand(PTZ_CMD_DOWN); }
void VideoPtz::on_btnSW_pressed() { SendPtzCommand(PTZ_CMD_DOWN_LEFT); }

void VideoPtz::on_btnZoomPlus_pressed()
{
    // This flag tells OnBtnReleased to send ZOOM_STOP instead of the plain STOP.
    m_nZoomHeld = 1;
    SendPtzCommand(PTZ_CMD_ZOOM_IN);
}

void VideoPtz::on_btnZoomSub_pressed()
{
    m_nZoomHeld = 1;
    SendPtzCommand(PTZ_CMD_ZOOM_OUT);
}

void VideoPtz::on_btnFocusPlus_pressed()
{
    // This flag tells OnBtnReleased to send FOCUS_STOP instead of the plain STOP.
    m_nFocusHeld = 1;
    SendPtzCommand(PTZ_CMD_FOCUS_FAR);
}

void VideoPtz::on_btnFocusSub_pressed()
{
    m_nFocusHeld = 1;
    SendPtzCommand(PTZ_CMD_FOCUS_NEAR);
}

void VideoPtz::OnBtnReleased()
{
    // The focus flag is checked first. Releasing Zoom + finds m_nFocusHeld 0 and m_nZoomHeld 1,
    // clears the zoom flag and sends ZOOM_STOP. A pad release finds both flags 0 and sends STOP.
    if (m_nFocusHeld) {
        m_nFocusHeld = 0;
        SendPtzCommand(PTZ_CMD_FOCUS_STOP);
    } else if (m_nZoomHeld) {
        m_nZoomHeld = 0;
        SendPtzCommand(PTZ_CMD_ZOOM_STOP);
    } else {
        SendPtzCommand(PTZ_CMD_STOP);
    }
}

void VideoPtz::on_btnStop_clicked()
{
    // Stops the current move on click, without setting any held flag.
    SendPtzCommand(PTZ_CMD_STOP);
}

void VideoPtz::SwitchPair(int code, QPushButton* clicked, QPushButton* partner)
{
    // Swaps to the partner button whatever the command returns; a failure only adds a message.
    SendPtzCommand(code);
    clicked->hide();
    partner->show();
}

void VideoPtz::on_btnIROn_2_clicked() { SwitchPair(PTZ_CMD_IR_ON, ui->btnIROn_2, ui->btnIROff_2); }
void VideoPtz::on_btnIROff_2_clicked() { SwitchPair(PTZ_CMD_IR_OFF, ui->btnIROff_2, ui->btnIROn_2); }
void VideoPtz::on_btnWiperOn_2_clicked() { SwitchPair(PTZ_CMD_WIPER_ON, ui->btnWiperOn_2, ui->btnWiperOff_2); }
void VideoPtz::on_btnWiperOff_2_clicked() { SwitchPair(PTZ_CMD_WIPER_OFF, ui->btnWiperOff_2, ui->btnWiperOn_2); }
void VideoPtz::on_btnHeatOn_2_clicked() { SwitchPair(PTZ_CMD_HEATER_ON, ui->btnHeatOn_2, ui->btnHeatOff_2); }
void VideoPtz::on_btnHeatOff_2_clicked() { SwitchPair(PTZ_CMD_HEATER_OFF, ui->btnHeatOff_2, ui->btnHeatOn_2); }
void VideoPtz::on_btnLightOn_2_clicked() { SwitchPair(PTZ_CMD_LIGHT_ON, ui->btnLightOn_2, ui->btnLightOff_2); }
void VideoPtz::on_btnLightOff_2_clicked() { SwitchPair(PTZ_CMD_LIGHT_OFF, ui->btnLightOff_2, ui->btnLightOn_2); }
void VideoPtz::on_btnSnowOn_2_clicked() { SwitchPair(PTZ_CMD_SNOW_ON, ui->btnSnowOn_2, ui->btnSnowOff_2); }
void VideoPtz::on_btnSnowOff_2_clicked() { SwitchPair(PTZ_CMD_SNOW_OFF, ui->btnSnowOff_2, ui->btnSnowOn_2); }

void VideoPtz::ResetSwitches()
{
    // Leaves one visible button per pair, the On one.
    for (QPushButton* b : {ui->btnLightOn_2, ui->btnWiperOn_2, ui->btnIROn_2, ui->btnHeatOn_2, ui->btnSnowOn_2})
        b->show();
    for (QPushButton* b : {ui->btnLightOff_2, ui->btnWiperOff_2, ui->btnIROff_2, ui->btnHeatOff_2, ui->btnSnowOff_2})
        b->hide();
}

void VideoPtz::OnSetSpeed(int value)
{
    // Slider values from 1 to 9 go straight to the device; with no channel bound, nothing is sent.
    if (m_chn == -1)
        return;
    const int r = CServiceManager::GetInstance()->PtzSetSpeed(m_chn, value);
    if (r != 0)
        ShowFailure(r);
}

// ---- 3-D positioning ----------------------------------------------------------------------

void VideoPtz::on_btn3D_clicked()
{
    // The pane is told first through setDigitalOffSig. After a successful optics call, the buttons
    // are refreshed before AvSet3DPosition turns positioning on for the window.
    emit setDigitalOffSig(m_nPaneIndex);
    CServiceManager* svc = CServiceManager::GetInstance();
    const int r = svc->AvSetOpticsStatus(Wnd());
    if (r == 0) {
        Refresh3DButtons();
        svc->AvSet3DPosition(Wnd(), 1);
    } else {
        ShowFailure(r);
    }
}

void VideoPtz::on_btn3DOff_clicked()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    CVideoParam param;
    // GPU drawing of the window is switched off first when the system config's GPU mode is 1 and
    // the window draws by GPU. Then positioning is turned off and the optics status is set.
    svc->GetSysConfig(0, &param);
    int gpu = 0;
    svc->AvGetGpuDraw(Wnd(), gpu);
    if (param.nGpuMode == 1 && gpu == 1)
        svc->AvSetGpuDraw(Wnd(), 0);
    svc->AvSet3DPosition(Wnd(), 0);
    const int r = svc->AvSetOpticsStatus(Wnd());
    if (r == 0)
        Refresh3DButtons();
    else
        ShowFailure(r);
}

void VideoPtz::Refresh3DButtons()
{
    // With no channel there is nothing to ask, and a failed query shows its error and leaves both
    // buttons as they are.
    if (m_chn == -1)
        return;
    int mode = 0;
    const int r = CServiceManager::GetInstance()->AvGetOpticsStatus(Wnd(), mode);
    if (r != 0) {
        ShowFailure(r);
        return;
    }
    // Mode 0 shows the on button, and any other mode shows the off button.
    ui->btn3D->setVisible(mode == 0);
    ui->btn3DOff->setVisible(mode != 0);
}

void VideoPtz::ResetOptics()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    int mode = 0;
    // Acts only when the query succeeds with a nonzero mode, and shows no failure. It runs when
    // the channel cannot be steered or when the panel closes.
    if (svc->AvGetOpticsStatus(Wnd(), mode) == 0 && mode != 0) {
        svc->AvSetOpticsStatus(Wnd());
        ui->btn3D->show();
        ui->btn3DOff->hide();
    }
}

// ---- folding, dragging, closing -----------------------------------------------------------

void VideoPtz::on_btnShowPtz_clicked()
{
    // Unfolds the switch row: 153 px plus the 90 px extension gives 243.
    ui->ptzwidget_2->show();
    ui->widget_hide->show();
    ui->widget_show->hide();
    // activate makes the layout take the shown extension into account before the resize.
    layout()->activate();
    resize(411, 243);
}

void VideoPtz::on_btnHidePtz_clicked()
{
    ui->widget_show->show();
    ui->ptzwidget_2->hide();
    ui->widget_hide->hide();
    layout()->activate();   // the hidden extension no longer counts in the minimum size
    resize(411, 153);
}

void VideoPtz::resizeEvent(QResizeEvent* event)
{
    // sizeChanged is sent only while m_bOpened is true. It starts false, and on_btnClose_clicked
    // sets it back to false.
    if (m_bOpened)
        emit sizeChanged();
    QWidget::resizeEvent(event);
}

void VideoPtz::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing the panel draws the position line on the bound window, and hiding it removes the
    // line, so the line follows the panel's visibility.
    ShowPositionLine(true);
}

void VideoPtz::hideEvent(QHideEvent* event)
{
    ShowPositionLine(false);
    QWidget::hideEvent(event);
}

void VideoPtz::ShowPositionLine(bool on)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    // m_positionLine holds the window that carries the line. That line is cleared when turning off
    // or when the bound window has changed; for example, rebinding from window A to window B while
    // shown clears A here and draws on B below.
    if (m_positionLine && (!on || m_positionLine != m_window)) {
        svc->AvSetPtzOsd(reinterpret_cast<void*>(m_positionLine), 0);
        m_positionLine = 0;
    }
    // Draws only with a window, a valid channel and no line already up, so a second call with on
    // changes nothing.
    if (on && m_window && !m_positionLine && m_chn >= 0) {
        svc->AvSetPtzOsd(Wnd(), 1);
        m_positionLine = m_window;
    }
}

void VideoPtz::mousePressEvent(QMouseEvent* event)
{
    // The press point, in panel coordinates, is the drag anchor. Release resets it to (0,0), which
    // fails the x > 0 test.
    m_pressPoint = event->localPos().toPoint();
    QWidget::mousePressEvent(event);
}

void VideoPtz::mouseMoveEvent(QMouseEvent* event)
{
    const int headW = ui->widgetHead->width();
    const int headH = ui->widgetHead->height();
    const int closeW = ui->btnClose->width();
    // Dragging needs the left button and a press inside the title row, left of the close button.
    // With a 411 px row and a 20 px button, that means x from 1 to 390 and y from 1 to 19.
    if ((event->buttons() & Qt::LeftButton) && m_pressPoint.x() > 0 && m_pressPoint.x() < headW - closeW
        && m_pressPoint.y() > 0 && m_pressPoint.y() < headH) {
        // A top-level panel moves in screen coordinates, and a child panel moves in its parent's
        // coordinates.
        const QPoint cursor = parentWidget() && !isWindow() ? parentWidget()->mapFromGlobal(event->globalPos())
                                                            : event->globalPos();
        move(cursor - m_pressPoint);
    }
    QWidget::mouseMoveEvent(event);
}

void VideoPtz::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressPoint = QPoint(0, 0);
    QWidget::mouseReleaseEvent(event);
}

void VideoPtz::on_btnClose_clicked()
{
    // hide triggers hideEvent, which removes the position line. ResetOptics then undoes 3D mode
    // before ptzClosed is sent.
    m_bOpened = false;
    hide();
    ResetOptics();
    emit ptzClosed();
}

// ---- messages -----------------------------------------------------------------------------

void VideoPtz::ShowFailure(int code)
{
    // Pop-up kind 0 carries failures and kind 1 carries information; TxtErrCode turns error codes
    // into text.
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
}

void VideoPtz::ShowFailure(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, text));
}

void VideoPtz::ShowInfo(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, text));
}

// ---- tabs ---------------------------------------------------------------------------------

void VideoPtz::on_btnPreset_clicked()
{
    // m_nShownTab 0 makes Update ignore patrol events. The open tab's header shows its Off twin.
    m_nShownTab = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{ui->cbxPreset, ui->btnAddPreset, ui->btnGotoPreset, ui->btnDelPreset})
        w->show();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->cbxPatrol, ui->btnRec, ui->stopRecordBtn, ui->btnStartPatrol,
                                                      ui->stopBtn, ui->btnDelPatrol, ui->btnPlan, ui->btnAddPatrol,
                                                      ui->btnPatrolEdit})
        w->hide();
    ui->btnPreset->hide();
    ui->btnPresetOff->show();
    ui->btnPatrol->show();
    ui->btnPatrolOff->hide();
}

void VideoPtz::on_btnPatrol_clicked()
{
    // Entering the patrol tab clears m_nEventPending, so updateCruiseStatus uses GetCruiseStatus,
    // which reports failures. The list is reloaded first so that HasCruise checks the current
    // routes.
    m_nShownTab = 1;
    for (QWidget* w : std::initializer_list<QWidget*>{ui->cbxPreset, ui->btnAddPreset, ui->btnGotoPreset, ui->btnDelPreset})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->cbxPatrol, ui->btnRec, ui->btnStartPatrol, ui->btnDelPatrol,
                                                      ui->btnAddPatrol, ui->btnPatrolEdit})
        w->show();
    // The stop and finish buttons stay hidden until the patrol state shows a run or a recording.
    ui->stopRecordBtn->hide();
    ui->stopBtn->hide();
    ui->btnPlan->hide();
    ui->btnPatrol->hide();
    ui->btnPatrolOff->show();
    ui->btnPreset->show();
    ui->btnPresetOff->hide();
    m_nEventPending = 0;
    OnGetPatrolList();
    updateCruiseStatus();
}

void VideoPtz::ResetTabs()
{
    // Drops both selections before refreshing, so nothing from the previous channel stays
    // selected.
    ui->cbxPreset->setCurrentIndex(-1);
    ui->cbxPatrol->setCurrentIndex(-1);
    RefreshCurrentTab();
}

void VideoPtz::RefreshCurrentTab()
{
    // The patrol tab rereads its list and state. The preset tab first lifts any recording lock and
    // then reopens.
    if (m_nShownTab.load() == 1) {
        OnGetPatrolList();
        m_nEventPending = 0;
        updateCruiseStatus();
    } else {
        LockControls(false);
        on_btnPreset_clicked();
    }
}

// ---- presets ------------------------------------------------------------------------------

void VideoPtz::OnGetPresetList()
{
    // Runs each time the preset popup opens. A failed read shows its error and leaves the list
    // empty. Each entry keeps its number as item data, and nothing ends up selected.
    ui->cbxPreset->clear();
    std::list<CResourceBean> presets;
    const int r = CServiceManager::GetInstance()->PtzGetPresetList(m_chn, presets);
    if (r != 0)
        ShowFailure(r);
    for (const CResourceBean& p : presets)
        ui->cbxPreset->addItem(itemText(int(p.number), QString::fromStdString(p.name)), int(p.number));
    ui->cbxPreset->setCurrentIndex(-1);
}

void VideoPtz::on_btnGotoPreset_clicked()
{
    const int index = ui->cbxPreset->currentIndex();
    bool ok = false;
    // With no selection, or with item data that is not a number, the number falls back to 0.
    // OnGotoPreset then gets false and only asks the user to pick a preset.
    int number = index >= 0 ? ui->cbxPreset->itemData(index).toInt(&ok) : 0;
    if (!ok)
        number = 0;
    OnGotoPreset(number, index >= 0);
}

void VideoPtz::OnGotoPreset(int lResId, bool bIndexVal)
{
    // The route dialog's prePresetId signal also reaches this method.
    if (!bIndexVal) {
        ShowInfo(QWidget::tr("Please select a preset."));
        return;
    }
    const int r = CServiceManager::GetInstance()->PtzGotoPreset(m_chn, lResId);
    if (r != 0)
        ShowFailure(r);
}

void VideoPtz::on_btnAddPreset_clicked()
{
    OnNewPreset(this);
}

void VideoPtz::OnNewPreset(QWidget* qWidget)
{
    // Runs the add dialog modally; cancelling it changes nothing.
    LiveAddPreset dlg(qWidget);
    dlg.SetChannel(m_chn);
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    CResourceBean preset;
    dlg.GetPresetInfo(preset);
    const int r = CServiceManager::GetInstance()->PtzSetPreset(m_chn, preset);
    if (r != 0)
        ShowFailure(r);
    // Afterwards the combo holds only the new preset, selected, whatever PtzSetPreset returned.
    // The full list comes back when the popup next opens.
    ui->cbxPreset->clear();
    ui->cbxPreset->addItem(itemText(int(preset.number), QString::fromStdString(preset.name)), int(preset.number));
    ui->cbxPreset->setCurrentIndex(0);
}

void VideoPtz::on_btnDelPreset_clicked()
{
    const int index = ui->cbxPreset->currentIndex();
    if (index < 0) {
        ShowInfo(QWidget::tr("Please select a preset."));
        return;
    }
    const int number = ui->cbxPreset->itemData(index).toInt();
    const int r = CServiceManager::GetInstance()->PtzDelPreset(m_chn, number);
    // A successful delete only drops the selection; the entry leaves the list when the popup next
    // reloads it.
    if (r == 0)
        ui->cbxPreset->setCurrentIndex(-1);
    else
        ShowFailure(r);
}

// ---- patrol list --------------------------------------------------------------------------

void VideoPtz::AppendPatrolItem(int number, const QString& name)
{
    // Adds a patrol entry that holds its number in Qt::UserRole, the role findData searches by
    // default, so SelectPatrol can find the entry by number. Number 0 always shows the translated
    // Recorded Patrol name.
    auto* model = static_cast<QStandardItemModel*>(ui->cbxPatrol->model());
    const QString text = itemText(number, number == 0 ? QWidget::tr("Recorded Patrol") : name);
    auto* item = new QStandardItem(text);
    item->setData(number, Qt::UserRole);
    item->setToolTip(text);
    model->appendRow(item);
}

void VideoPtz::OnGetPatrolList()
{
    // The cache and the combo are emptied and the controls enabled first, so a failed read leaves
    // an empty but usable list. This method also runs each time the patrol popup opens, and the
    // route dialog calls it too.
    m_cruiseList.clear();
    ui->cbxPatrol->clear();
    EnablePatrolControls(true);
    std::list<CCruiseBean> routes;
    const int r = CServiceManager::GetInstance()->PtzGetCruiseList(m_chn, routes);
    if (r != 0) {
        ShowFailure(r);
        return;
    }
    m_cruiseList = routes;
    for (const CCruiseBean& c : m_cruiseList)
        AppendPatrolItem(c.number, QString::fromStdString(c.name));
    ui->cbxPatrol->setCurrentIndex(-1);
}

void VideoPtz::EnablePatrolControls(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui->cbxPatrol, ui->btnDelPatrol, ui->btnPlan, ui->btnStartPatrol,
                                                      ui->btnStop, ui->stopRecordBtn, ui->btnAddPatrol, ui->btnPatrolEdit})
        w->setEnabled(on);
    // btnRec needs the channel's recorded-patrol support in addition to on.
    ui->btnRec->setEnabled(on && m_nRecordedPatrol);
}

void VideoPtz::getCurrentInfo(int)
{
    // Reparses the selected text: 3[Gate] splits at '[' into 3 and Gate], giving number 3 and name
    // Gate. Empty text, or a count other than exactly one '[', leaves number -1 and an empty name.
    // A non-numeric prefix gives 0.
    m_strSelCruise.clear();
    m_nSelCruise = -1;
    const QString text = ui->cbxPatrol->currentText();
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(QLatin1Char('['));
    if (parts.size() != 2)
        return;
    bool ok = false;
    m_nSelCruise = parts[0].toInt(&ok);
    if (!ok)
        m_nSelCruise = 0;
    m_strSelCruise = parts[1].section(QLatin1Char(']'), 0, 0);
    // Route 0, the recorded track, cannot be edited.
    ui->btnPatrolEdit->setEnabled(m_nSelCruise != 0);
    ui->cbxPatrol->setToolTip(text);
}

bool VideoPtz::HasCruise(int number) const
{
    for (const CCruiseBean& c : m_cruiseList)
        if (c.number == number)
            return true;
    return false;
}

void VideoPtz::SelectPatrol(int number)
{
    // findData gives -1 for an unknown number, which clears the selection.
    ui->cbxPatrol->setCurrentIndex(ui->cbxPatrol->findData(number));
}

void VideoPtz::OnSetCruiseInfo(int number)
{
    SelectPatrol(number);
}

// ---- starting and stopping ----------------------------------------------------------------

void VideoPtz::on_btnStartPatrol_clicked()
{
    // The selection is reread first, and an empty name means nothing usable is selected.
    // m_nStartedHere marks a run started from this panel, which OnStopPatrol uses when deciding
    // whether to keep the selection.
    getCurrentInfo();
    if (m_strSelCruise.isEmpty()) {
        ShowFailure(QWidget::tr("Please select a valid patrol route."));
        return;
    }
    if (OnStartPatrol(m_nSelCruise))
        m_nStartedHere = 1;
}

N_BOOL VideoPtz::OnStartPatrol(int lCurrentCruiseId)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    // Route 0 plays the recorded track, and any other number starts that stored route. On success,
    // the running route is recorded and the tab switches to its busy state. The route dialog calls
    // this method too.
    const int r = lCurrentCruiseId != 0 ? svc->PtzStartCruise(m_chn, lCurrentCruiseId)
                                        : svc->PtzRecordCruiseTrackStart(m_chn, m_trackCruise);
    if (r != 0) {
        ShowFailure(r);
        return false;
    }
    m_nRunningCruise = lCurrentCruiseId;
    SetPatrolIdle(false);
    return true;
}

void VideoPtz::on_stopBtn_clicked()
{
    // The selected number decides what stops. A stored route stops m_nRunningCruise through
    // OnStopPatrol. Route 0 stops the recorded track and leaves the buttons as they are.
    if (m_nSelCruise != 0) {
        OnStopPatrol(m_nRunningCruise, false);
        return;
    }
    const int r = CServiceManager::GetInstance()->PtzRecordCruiseTrackStop(m_chn, m_trackCruise);
    if (r != 0)
        ShowFailure(r);
}

void VideoPtz::OnStopPatrol(int lCurrentCruiseId)
{
    // Stops a route without the preview flag.
    OnStopPatrol(lCurrentCruiseId, false);
}

void VideoPtz::OnStopPatrol(int lCurrentCruiseId, bool bPreview)
{
    // On success, the selection is dropped for a preview stop or for a run not started here. It is
    // then set back to the stopped route if that was the running one, so stopping route 3 while
    // m_nRunningCruise is 3 ends with route 3 selected either way.
    const int r = CServiceManager::GetInstance()->PtzStopCruise(m_chn, lCurrentCruiseId);
    if (r != 0) {
        ShowFailure(r);
        return;
    }
    if (bPreview)
        ui->cbxPatrol->setCurrentIndex(-1);
    if (!m_nStartedHere)
        ui->cbxPatrol->setCurrentIndex(-1);
    m_nStartedHere = 0;
    if (m_nRunningCruise == lCurrentCruiseId)
        SelectPatrol(lCurrentCruiseId);
    SetPatrolIdle(true);
}

void VideoPtz::SetPatrolIdle(bool idle)
{
    // Idle shows start and enables the editing controls; busy shows stop and disables them. btnRec
    // is also gated by the channel's recorded-patrol support.
    ui->btnStartPatrol->setVisible(idle);
    ui->stopBtn->setVisible(!idle);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->btnAddPatrol, ui->btnDelPatrol, ui->cbxPatrol, ui->btnPatrolEdit})
        w->setEnabled(idle);
    ui->btnRec->setEnabled(idle && m_nRecordedPatrol);
}

// ---- deleting, adding, editing ------------------------------------------------------------

void VideoPtz::on_btnDelPatrol_clicked()
{
    // Deletion needs a selection and a return of 1 from the yes/no confirmation box.
    if (ui->cbxPatrol->currentText().isEmpty()) {
        ShowFailure(QWidget::tr("Please select a valid patrol route."));
        return;
    }
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, QWidget::tr("Do you want to delete it?")) != 1)
        return;
    bool ok = false;
    // Item data that is not a number becomes 0, which is the recorded track.
    int number = ui->cbxPatrol->currentData().toInt(&ok);
    OnDelPatrol(ok ? number : 0);
}

void VideoPtz::OnDelPatrol(int lCurrentCruiseId)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    // Route 0 deletes the recorded track, and any other number deletes the stored route. Success
    // only drops the selection; the list is reread when the popup next opens.
    const int r = lCurrentCruiseId != 0 ? svc->PtzDelCruise(m_chn, lCurrentCruiseId)
                                        : svc->PtzRecordCruiseTrackDel(m_chn, m_trackCruise);
    if (r == 0)
        ui->cbxPatrol->setCurrentIndex(-1);
    else
        ShowFailure(r);
}

void VideoPtz::on_btnAddPatrol_clicked()
{
    std::list<CCruiseBean> routes;
    // The list is read fresh to count routes; with 16 or more routes, the dialog does not open.
    const int r = CServiceManager::GetInstance()->PtzGetCruiseList(m_chn, routes);
    if (r != 0) {
        ShowFailure(r);
        return;
    }
    m_cruiseList = routes;
    if (m_cruiseList.size() >= 16) {
        ShowFailure(QWidget::tr("The patrol route number should not be greater than %1.").arg(15));
        return;
    }
    // m_nListRefreshPending makes the next idle state update reload the list and drop the
    // selection.
    m_nListRefreshPending = 1;
    OpenPatrolRoute(false);
}

void VideoPtz::on_btnPatrolEdit_clicked()
{
    // Editing needs a selection; its text, the number with the name in brackets, is handed to the
    // dialog.
    if (ui->cbxPatrol->currentText().isEmpty()) {
        ShowFailure(QWidget::tr("Please select a valid patrol route."));
        return;
    }
    OpenPatrolRoute(true);
}

void VideoPtz::OpenPatrolRoute(bool edit)
{
    // Only one route dialog exists at a time, so an old one is deleted before a new one opens. The
    // dialog has no parent, so this class owns it.
    if (m_pRoute)
        delete m_pRoute.data();
    auto* route = new LivePatrolRoute(nullptr);
    m_pRoute = route;
    // Direct connections run these slots inside the dialog's emit, so their effect is already in
    // place when the emit returns.
    connect(route, &LivePatrolRoute::getPatrolList, this, &VideoPtz::OnGetPatrolList, Qt::DirectConnection);
    connect(route, &LivePatrolRoute::closeDlg, this, &VideoPtz::OnClosePatrolRoute);
    connect(route, &LivePatrolRoute::newPreset, this, &VideoPtz::OnNewPreset, Qt::DirectConnection);
    connect(route, &LivePatrolRoute::prePresetId, this, &VideoPtz::OnGotoPreset);
    connect(route, &LivePatrolRoute::lStartCruiseId, this, &VideoPtz::OnStartPatrol, Qt::DirectConnection);
    connect(route, &LivePatrolRoute::lStopCruiseId, this, QOverload<int, bool>::of(&VideoPtz::OnStopPatrol),
            Qt::DirectConnection);
    connect(route, &LivePatrolRoute::lDelCruiseId, this, &VideoPtz::OnDelPatrol, Qt::DirectConnection);
    connect(route, &LivePatrolRoute::sendCruiseInfo, this, &VideoPtz::OnSetCruiseInfo);
    // updateCruiseStatus sends lStopPreview with the stopped route's number when the patrol goes
    // idle while the dialog exists.
    connect(this, &VideoPtz::lStopPreview, route, QOverload<int>::of(&LivePatrolRoute::OnStopPreview));
    route->SetChannel(m_chn);
    if (edit) {
        route->SetRouteText(ui->cbxPatrol->currentText());
        route->SetEditMode(1);
    }
    // The route is loaded before the dialog shows and starts its preview.
    route->LoadRoute();
    route->show();
    route->PlayPreview();
}

void VideoPtz::OnClosePatrolRoute()
{
    // The pointer is cleared before deleteLater, so neither OpenPatrolRoute nor the destructor
    // deletes the dialog a second time. deleteLater lets the dialog finish the code that sent
    // closeDlg.
    if (m_pRoute) {
        LivePatrolRoute* route = m_pRoute.data();
        m_pRoute = nullptr;
        route->hide();
        route->deleteLater();
    }
    // Any list refresh planned by on_btnAddPatrol_clicked is dropped along with the dialog.
    m_nListRefreshPending = 0;
}

// ---- recording a patrol track -------------------------------------------------------------

void VideoPtz::on_btnRec_clicked()
{
    // Route 0 is added and selected before recording starts, and the entry stays whatever the call
    // returns. On success, the controls lock and finish replaces record.
    m_nSelCruise = 0;
    m_strSelCruise = QWidget::tr("Recorded Patrol");
    AppendPatrolItem(0, QString());
    SelectPatrol(0);
    const int r = CServiceManager::GetInstance()->PtzRecordCruiseTrackRec(m_chn, m_trackCruise);
    if (r != 0) {
        ShowFailure(r);
        return;
    }
    LockControls(true);
    ui->btnRec->hide();
    ui->stopRecordBtn->show();
}

void VideoPtz::on_stopRecordBtn_clicked()
{
    // On success, the lock lifts, record replaces finish and route 0 stays selected.
    const int r = CServiceManager::GetInstance()->PtzRecordCruiseTrackRecStop(m_chn, m_trackCruise);
    if (r != 0) {
        ShowFailure(r);
        return;
    }
    ShowInfo(QWidget::tr("Patrol route recorded successfully."));
    LockControls(false);
    ui->btnRec->show();
    ui->stopRecordBtn->hide();
    m_nSelCruise = 0;
    m_strSelCruise = QWidget::tr("Recorded Patrol");
    SelectPatrol(0);
}

void VideoPtz::LockControls(bool lock)
{
    // Disables nearly every control while a track records. The direction buttons and stopRecordBtn
    // are not in the list, so the camera can still be steered and the recording finished.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->btnStartPatrol, ui->btnDelPatrol, ui->btnPlan, ui->btnStop, ui->cbxPatrol, ui->btnAddPatrol,
             ui->btnPatrolEdit, ui->btnLightOff_2, ui->btnLightOn_2, ui->btnWiperOff_2, ui->btnWiperOn_2,
             ui->btnIROff_2, ui->btnIROn_2, ui->btnHeatOff_2, ui->btnHeatOn_2, ui->btnSnowOff_2, ui->btnSnowOn_2,
             ui->btn3D, ui->btn3DOff, ui->btnZoomPlus, ui->btnZoomSub, ui->btnZoom, ui->btnFocus, ui->btnFocusPlus,
             ui->btnFocusSub, ui->btnPreset, ui->btnGotoPreset, ui->btnAddPreset, ui->btnDelPreset, ui->btnWatch})
        w->setEnabled(!lock);
}

// ---- following the patrol state -----------------------------------------------------------

void VideoPtz::updateCruiseStatus()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    CCruiseStatus status;
    // An event-driven refresh reads with UpdateCruiseStatus and gives up silently on failure. A
    // direct refresh uses GetCruiseStatus and shows its error.
    if (m_nEventPending.load()) {
        if (svc->UpdateCruiseStatus(m_chn, status) != 0)
            return;
    } else {
        const int r = svc->GetCruiseStatus(m_chn, status);
        if (r != 0) {
            ShowFailure(r);
            return;
        }
    }
    const int n = status.number;
    // A nonzero route missing from the cache means the list is stale. The list is reread, and the
    // pending flag asks for another reload once the patrol goes idle.
    if (n != 0 && !HasCruise(n)) {
        OnGetPatrolList();
        m_nListRefreshPending = 1;
    }
    // While a patrol runs, start is swapped for stop, editing is disabled and the running route is
    // selected; number 0 selects the recorded track.
    if (status.running) {
        ui->btnStartPatrol->hide();
        ui->stopBtn->show();
        for (QWidget* w : std::initializer_list<QWidget*>{ui->btnAddPatrol, ui->btnDelPatrol, ui->btnRec, ui->cbxPatrol,
                                                          ui->btnPatrolEdit})
            w->setEnabled(false);
        if (n != 0) {
            for (const CCruiseBean& c : m_cruiseList)
                if (c.number == n) {
                    m_nSelCruise = n;
                    m_strSelCruise = QString::fromStdString(c.name);
                    SelectPatrol(n);
                    break;
                }
        } else {
            m_nSelCruise = 0;
            m_strSelCruise = QWidget::tr("Recorded Patrol");
            SelectPatrol(0);
        }
        m_nRunningCruise = n;
        return;
    }
    // When idle, the controls come back, an open route dialog stops its preview, and any pending
    // list reload runs with the selection dropped.
    SetPatrolIdle(true);
    if (m_pRoute)
        emit lStopPreview(n);
    if (m_nListRefreshPending) {
        ui->cbxPatrol->setCurrentIndex(-1);
        m_nListRefreshPending = 0;
        OnGetPatrolList();
    }
    // A recording in progress keeps the controls locked with finish shown. Otherwise the controls
    // unlock and the selection is reparsed, with editing turned off for route 0.
    if (status.recording) {
        LockControls(true);
        ui->btnRec->hide();
        ui->stopRecordBtn->show();
        m_nSelCruise = 0;
        m_strSelCruise = QWidget::tr("Recorded Patrol");
        SelectPatrol(0);
    } else {
        LockControls(false);
        ui->btnRec->show();
        ui->stopRecordBtn->hide();
        getCurrentInfo();
        if (m_nSelCruise == 0)
            ui->btnPatrolEdit->setEnabled(false);
    }
}

// ---- auto guard ---------------------------------------------------------------------------

void VideoPtz::on_btnWatch_clicked()
{
    // Opens the auto guard dialog modally after loading its settings; the dialog's result is not
    // used.
    LiveWatchDlg dlg(m_chn, this);
    dlg.LoadGuardInfo();
    UiSeam::Exec(&dlg);
}
