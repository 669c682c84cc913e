/*
 * Builds one wall's screen power panel in code, fills the port list from that wall's serial ports
 * and the fixed protocol list, then loads the stored control and timing settings. Save writes both
 * back, and the two power buttons switch every screen at once. A delayed turn-off asks the service
 * to switch later, while a local single-shot timer keeps a notice with a Cancel button up for the
 * same number of minutes; the timer itself switches nothing. m_oCtrlInfo is read in LoadConfig and
 * written back in OnSaveConfig, so any of its fields the form does not show keep their loaded
 * values.
 */
#include "wall_contral.h"
#include "common_log.h"
#include "common_typed_time_filter.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMovie>
#include <QPushButton>
#include <QTime>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Longest turn-off delay in minutes (12 hours); passed to the delay field and used again to clamp
// the value when the button is pressed.
constexpr int kMostMinutes = 720;
// Stored on/off times carry hours, minutes and seconds in two digits each, unlike the H:mm shown
// in the time fields.
const QString kTimeFormat = QStringLiteral("hh:mm:ss");

// Reports a service result: a success message for 0, otherwise the error text looked up for that
// code.
void ShowResult(int code)
{
    if (code == 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, WallContral::tr("Operation succeeded.")));
    else
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
}

} // namespace

WallContral::WallContral(WALL_ID wall, QWidget* parent) : QWidget(parent), m_lWallId(wall)
{
    BuildForm();
    // The notice appears only while a delayed turn-off is pending.
    m_pNotice->hide();

    // Timer and movie get no parent, which is why the destructor deletes them.
    m_pTimer = new QTimer();
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, &WallContral::OnDelayTimeOut);
    m_pMovie = new QMovie(QStringLiteral(":/pic/gif/delaying.gif"));
    m_pIcon->setMovie(m_pMovie);
    // The animation runs from the start, so it is already moving whenever the notice appears.
    m_pMovie->start();

    // Needs the widgets made by BuildForm, and comes before the connects below, so its
    // setChecked(false) on the delay box reaches no slot.
    InitControls();

    m_pFrame->setObjectName(QStringLiteral("PanelBackgroud"));
    m_pDelayTime->SetNumRange(kMostMinutes, 1);
    m_pDelayTime->setText(QStringLiteral("10"));
    for (QPushButton* b : {m_pSave, m_pOpenAll, m_pCloseAll})
        b->setObjectName(QStringLiteral("btnFour"));
    connect(m_pOnChk, &QCheckBox::stateChanged, this, &WallContral::OnTimingOnChkChanged);
    connect(m_pOffChk, &QCheckBox::stateChanged, this, &WallContral::OnTimingOffChkChanged);
    connect(m_pDelayChk, &CustomCheck::toggled, this, &WallContral::OnDelayChkChanged);
    connect(m_pSave, &QPushButton::clicked, this, &WallContral::OnSaveConfig);
    connect(m_pOpenAll, &QPushButton::clicked, this, &WallContral::OnSwitchOnAll);
    connect(m_pCloseAll, &QPushButton::clicked, this, &WallContral::OnSwitchOffAll);
    connect(m_pCancel, &QPushButton::clicked, this, &WallContral::OnCanelSwitchOff);

    // Boxes that LoadConfig checks do fire the slots, but a box left unchecked emits nothing, so
    // the three lines below set each field's enabled state explicitly.
    LoadConfig();
    m_pOpenTime->setEnabled(m_pOnChk->isChecked());
    m_pCloseTime->setEnabled(m_pOffChk->isChecked());
    m_pDelayTime->setEnabled(m_pDelayChk->isChecked());
}

WallContral::~WallContral()
{
    // Both have no parent, so nothing else deletes them.
    delete m_pTimer;
    delete m_pMovie;
}

// Lays the panel out top to bottom: port, protocol, the daily on/off rows, Save, a separator, the
// turn-on row, and the turn-off row with its delay box and minutes field. The pending-delay notice
// comes last, below a stretch.
void WallContral::BuildForm()
{
    setObjectName(QStringLiteral("WallContral"));
    resize(366, 552);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pFrame = new QFrame(this);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    m_pFrame->setFrameShape(QFrame::StyledPanel);
    m_pFrame->setFrameShadow(QFrame::Raised);
    outer->addWidget(m_pFrame);
    auto* layout = new QVBoxLayout(m_pFrame);
    layout->setObjectName(QStringLiteral("verticalLayout_6"));
    layout->setSpacing(12);
    layout->setContentsMargins(10, 10, 10, 10);

    // Appends a label to the frame's column, so the call order sets the on-screen order.
    auto label = [this, layout](const char* name, const QString& text) {
        auto* l = new QLabel(text, m_pFrame);
        l->setObjectName(QString::fromLatin1(name));
        layout->addWidget(l);
        return l;
    };
    label("label", tr("Serial Port"));
    m_pCom = new QComboBox(m_pFrame);
    m_pCom->setObjectName(QStringLiteral("oCOM"));
    layout->addWidget(m_pCom);
    label("label_2", tr("Protocol"));
    m_pProtocol = new QComboBox(m_pFrame);
    m_pProtocol->setObjectName(QStringLiteral("oProtocal"));
    layout->addWidget(m_pProtocol);
    label("label_3", tr("Turn On/Off Screen Automatically"));

    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setVerticalSpacing(12);
    m_pOnChk = new QCheckBox(tr("Turn On At"), m_pFrame);
    m_pOnChk->setObjectName(QStringLiteral("oOnChk"));
    m_pOpenTime = new QTimeEdit(m_pFrame);
    m_pOpenTime->setObjectName(QStringLiteral("openTimeEdit"));
    TypedTimeFilter::Install(m_pOpenTime);
    m_pOpenTime->setDisplayFormat(QStringLiteral("H:mm"));
    m_pOffChk = new QCheckBox(tr("Turn Off At"), m_pFrame);
    m_pOffChk->setObjectName(QStringLiteral("oOffChk"));
    m_pCloseTime = new QTimeEdit(m_pFrame);
    m_pCloseTime->setObjectName(QStringLiteral("closeTimeEdit"));
    TypedTimeFilter::Install(m_pCloseTime);
    m_pCloseTime->setDisplayFormat(QStringLiteral("H:mm"));
    grid->addWidget(m_pOnChk, 1, 0);
    grid->addWidget(m_pOpenTime, 1, 1);
    grid->addWidget(m_pOffChk, 2, 0);
    grid->addWidget(m_pCloseTime, 2, 1);
    layout->addLayout(grid);

    // Unlike the label helper it does not place the button; each caller adds it to its own row.
    auto button = [this](const char* name, const QString& text, QSize least) {
        auto* b = new QPushButton(text, m_pFrame);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(least);
        return b;
    };
    auto* saveRow = new QHBoxLayout();
    saveRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    saveRow->setSpacing(0);
    // -1 keeps the style's default margin on those sides.
    saveRow->setContentsMargins(-1, 0, -1, -1);
    m_pSave = button("saveButton", tr("Save"), QSize(120, 30));
    saveRow->addWidget(m_pSave);
    saveRow->addStretch(1);
    layout->addLayout(saveRow);

    auto* line = new QFrame(m_pFrame);
    line->setObjectName(QStringLiteral("line_2"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto* onRow = new QHBoxLayout();
    onRow->setObjectName(QStringLiteral("horizontalLayout"));
    onRow->setSpacing(0);
    onRow->setSizeConstraint(QLayout::SetMinimumSize);
    m_pOpenAll = button("openAllButton", tr("Turn On Screen"), QSize(120, 30));
    onRow->addWidget(m_pOpenAll);
    onRow->addStretch(1);
    layout->addLayout(onRow);

    auto* offRow = new QHBoxLayout();
    offRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    offRow->setSpacing(0);
    m_pCloseAll = button("closeAllButton", tr("Turn Off Screen"), QSize(120, 30));
    offRow->addWidget(m_pCloseAll);
    offRow->addSpacing(12);
    m_pDelayChk = new CustomCheck(m_pFrame);
    m_pDelayChk->setObjectName(QStringLiteral("delayedCheckBox"));
    offRow->addWidget(m_pDelayChk);
    offRow->addSpacing(6);
    m_pDelayTime = new CustomEdit(m_pFrame);
    m_pDelayTime->setObjectName(QStringLiteral("oDelayTime"));
    m_pDelayTime->setFixedWidth(40);
    offRow->addWidget(m_pDelayTime);
    auto* minutes = new QLabel(tr("min(s)"), m_pFrame);
    minutes->setObjectName(QStringLiteral("label_4"));
    minutes->setMargin(2);
    offRow->addWidget(minutes);
    offRow->addStretch(1);
    layout->addLayout(offRow);
    layout->addStretch(1);

    m_pNotice = new QFrame(m_pFrame);
    m_pNotice->setObjectName(QStringLiteral("pop_delayclose"));
    m_pNotice->setFrameShape(QFrame::StyledPanel);
    m_pNotice->setFrameShadow(QFrame::Raised);
    auto* noticeOuter = new QVBoxLayout(m_pNotice);
    noticeOuter->setObjectName(QStringLiteral("verticalLayout_2"));
    noticeOuter->setSpacing(6);
    noticeOuter->setContentsMargins(11, 11, 11, 11);
    auto* noticeInner = new QVBoxLayout();
    noticeInner->setObjectName(QStringLiteral("verticalLayout"));
    noticeInner->setSpacing(6);
    noticeInner->setContentsMargins(24, -1, 10, -1);
    noticeOuter->addLayout(noticeInner);
    auto* noticeRow = new QHBoxLayout();
    noticeRow->setObjectName(QStringLiteral("horizontalLayout_6"));
    noticeRow->setSpacing(6);
    noticeInner->addLayout(noticeRow);
    m_pIcon = new QLabel(m_pNotice);
    m_pIcon->setObjectName(QStringLiteral("icon"));
    m_pIcon->setFixedSize(54, 54);
    m_pIcon->setAlignment(Qt::AlignCenter);
    noticeRow->addWidget(m_pIcon);
    m_pDelayLabel = new QLabel(tr("A timer has been set."), m_pNotice);
    m_pDelayLabel->setObjectName(QStringLiteral("delaylabel"));
    m_pDelayLabel->setWordWrap(true);
    noticeRow->addWidget(m_pDelayLabel);
    noticeRow->addStretch(1);
    m_pCancel = new QPushButton(tr("Cancel"), m_pNotice);
    m_pCancel->setObjectName(QStringLiteral("oCancelBtn"));
    m_pCancel->setMinimumSize(80, 25);
    noticeRow->addWidget(m_pCancel);
    layout->addWidget(m_pNotice);
}

void WallContral::InitControls()
{
    m_pNotice->setStyleSheet(QStringLiteral("border-radius:3px;background-color:rgba(0,0,0,153)"));
    m_pIcon->setStyleSheet(QStringLiteral("background-color:rgba(0,0,0,0)"));
    m_pDelayLabel->setStyleSheet(QStringLiteral("background-color:transparent;color:rgb(255,255,255)"));
    m_pCancel->setStyleSheet(QStringLiteral("background-color:rgba(98,168,246,255);color:rgb(255,255,255)"));
    m_pCom->setView(new QListView(m_pCom));
    m_pProtocol->setView(new QListView(m_pProtocol));

    // The ports of this panel's own wall, named by their position.
    std::list<CVideoWallComCfgInfo> ports;
    // If the list cannot be read the combo stays empty, LoadConfig finds no match, and Save writes
    // port 0 because an empty selection's data converts to 0.
    if (CServiceManager::GetInstance()->VideoWallGetComInfoList(m_lWallId, ports) == 0) {
        int n = 0;
        for (const CVideoWallComCfgInfo& p : ports)
            m_pCom->addItem(QStringLiteral("COM%1").arg(++n), QVariant::fromValue<uint>(p.portValue));
    }
    // The item data 0, 1 and 2 is what is matched against and saved as the stored protocol.
    m_pProtocol->addItem(QStringLiteral("UA"), 0);
    m_pProtocol->addItem(QStringLiteral("UA-A"), 1);
    m_pProtocol->addItem(QStringLiteral("MODBUS"), 2);

    m_pDelayChk->setChecked(false);
    m_pDelayChk->setText(tr("Turn Off In"));
    m_pDelayTime->setEnabled(false);
}

void WallContral::LoadConfig()
{
    // Without a wall nothing is read and the controls keep their defaults.
    if (m_lWallId == -1) {
        QV_LOG(4, "Invalid wall");
        return;
    }
    CServiceManager* svc = CServiceManager::GetInstance();
    // A failed read also skips the timing settings below.
    if (svc->VideoWallGetScreenCtrlInfo(m_lWallId, m_oCtrlInfo) != 0)
        return;
    // A stored port missing from the list gives index -1, which leaves the box with no selection.
    m_pCom->setCurrentIndex(m_pCom->findData(QVariant::fromValue<uint>(m_oCtrlInfo.serialPort)));
    m_pProtocol->setCurrentIndex(m_pProtocol->findData(m_oCtrlInfo.protocol));
    CVideoWallTimingSwitchInfo timing;
    if (svc->VideoWallGetTimingSwitchInfo(m_lWallId, timing) != 0)
        return;
    // Only 0 counts as off; any other stored value checks the box.
    m_pOnChk->setChecked(timing.autoOn != 0);
    m_pOffChk->setChecked(timing.autoOff != 0);
    // A time in another format leaves the field as it was.
    const QTime on = QTime::fromString(QString::fromStdString(timing.onTime), kTimeFormat);
    const QTime off = QTime::fromString(QString::fromStdString(timing.offTime), kTimeFormat);
    if (on.isValid())
        m_pOpenTime->setTime(on);
    if (off.isValid())
        m_pCloseTime->setTime(off);
}

void WallContral::OnTimingOnChkChanged(int)
{
    m_pOpenTime->setEnabled(m_pOnChk->isChecked());
}

void WallContral::OnTimingOffChkChanged(int)
{
    m_pCloseTime->setEnabled(m_pOffChk->isChecked());
}

void WallContral::OnDelayChkChanged(bool)
{
    m_pDelayTime->setEnabled(m_pDelayChk->isChecked());
}

void WallContral::OnSaveConfig()
{
    // The two times are compared even when one or both boxes are unchecked, so equal times stop
    // the save in every case.
    if (m_pOpenTime->time() == m_pCloseTime->time()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("The turn on/off times must be different.")));
        return;
    }
    CServiceManager* svc = CServiceManager::GetInstance();
    m_oCtrlInfo.serialPort = m_pCom->currentData().toUInt();
    m_oCtrlInfo.protocol = m_pProtocol->currentData().toInt();
    // A failure here is reported, but the timing settings are still sent.
    const int ctrl = svc->VideoWallSetScreenCtrlInfo(m_lWallId, m_oCtrlInfo);
    if (ctrl != 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(ctrl)));
    CVideoWallTimingSwitchInfo timing;
    timing.autoOn = m_pOnChk->isChecked() ? 1 : 0;
    timing.autoOff = m_pOffChk->isChecked() ? 1 : 0;
    // An unchecked box leaves its time at the struct's default instead of the field's value.
    if (m_pOnChk->isChecked())
        timing.onTime = m_pOpenTime->time().toString(kTimeFormat).toStdString();
    if (m_pOffChk->isChecked())
        timing.offTime = m_pCloseTime->time().toString(kTimeFormat).toStdString();
    const int code = svc->VideoWallSetTimingSwitchInfo(m_lWallId, timing);
    // Success is announced only when both settings were stored.
    if (code != 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
    else if (ctrl == 0)
        ShowResult(0);
}

void WallContral::OnSwitchOnAll()
{
    ShowResult(CServiceManager::GetInstance()->VideoWallManualSwitchPower(m_lWallId, SCREEN_SWITCH_ON));
}

void WallContral::OnSwitchOffAll()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    // With the delay box checked the screens are not switched now; the service is asked to switch
    // them off later.
    if (m_pDelayChk->isChecked()) {
        const QString text = m_pDelayTime->text();
        if (text.isEmpty()) {
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please set a timer to turn off the screen.")));
            return;
        }
        // The field clamps only when editing ends; the press may come first.
        const int minutes = qBound(1, text.toInt(), kMostMinutes);
        // Writes back the clamped value so the field shows what was sent: 0, or text that is not a
        // number, becomes 1, and 900 becomes 720.
        m_pDelayTime->setText(QString::number(minutes));
        CVideoWallDelaySwitchInfo info;
        info.switchType = SCREEN_SWITCH_OFF;
        info.delayMinutes = minutes;
        // On failure no timer starts and no notice appears.
        if (const int code = svc->VideoWallDelaySwitchPower(m_lWallId, info)) {
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
            return;
        }
        // Milliseconds: 10 minutes gives 600000, and the 720 maximum gives 43200000, well inside
        // int.
        m_pTimer->start(minutes * 60000);
        m_pNotice->show();
        return;
    }
    const int code = svc->VideoWallManualSwitchPower(m_lWallId, SCREEN_SWITCH_OFF);
    ShowResult(code);
    // A turn-off done now also drops a pending delay notice.
    if (code == 0)
        HideNotice();
}

void WallContral::OnCanelSwitchOff()
{
    // Asks the service to drop the pending delayed switch; the notice stays if that fails.
    const int code = CServiceManager::GetInstance()->VideoWallDelDelaySwitchPower(m_lWallId);
    ShowResult(code);
    if (code == 0)
        HideNotice();
}

void WallContral::HideNotice()
{
    // No countdown running means either none was started or OnDelayTimeOut has already hidden the
    // notice.
    if (!m_pTimer->isActive())
        return;
    m_pTimer->stop();
    m_pNotice->hide();
}

void WallContral::OnDelayTimeOut()
{
    // The wait is over, so the notice goes; the service does the switching.
    m_pNotice->hide();
}
