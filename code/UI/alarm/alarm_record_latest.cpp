/*
 * Keeps a live list of the newest alarms from the service manager, shows it in a filtered table
 * and lets the user acknowledge alarms. Update(CAlarmBean*) copies each report and hands it, by a
 * queued signal, to OnAlarmReport. That slot prepends it to m_listIncoming, capped at kMaxAlarms,
 * and arms a one-second single-shot timer while the page is visible. The timer, or showEvent,
 * copies the incoming list into m_listDisplayed, which the model and the delegate read through a
 * pointer, and refreshes the model. The level checks rebuild the model's level list, and
 * acknowledgement removes alarms by id from both lists. The sound button writes the system alarm
 * config, while Update(int*) drives the button's look.
 */
#include "alarm_record_latest.h"
#include "alarm_delegate.h"
#include "alarm_level_check.h"
#include "alarm_record_confirmdlg.h"
#include "alarm_record_linkaction.h"
#include "alarm_record_modelex.h"
#include "alarm_record_viewex.h"
#include "custom_check.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "uiseam.h"
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>
#include <QShowEvent>

namespace {
// Adjacent literals are joined into one stylesheet; the run of spaces between the two rules is
// only whitespace inside it.
const char* const kSoundOnStyle = "QPushButton{background-image: url(:/pic/video/sound_on_normal.png);border:0px;}"
                                  "                                     "
                                  "QPushButton:hover{background-image: url(:/pic/video/sound_on_active.png);}";
const char* const kSoundOffStyle = "QPushButton{background-image: url(:/pic/video/sound_off_normal.png);border:0px;}"
                                   "                                     "
                                   "QPushButton:hover{background-image: url(:/pic/video/sound_off_active.png);}";
// Passed to SessionQueryUserPermission: a result of 0 blocks double-click acknowledgement, and
// ResetLatest enables the Acknowledge button only on a result of exactly 1.
constexpr int kPermAlarmAck = 31;
} // namespace

void Ui::AlarmRecordLatest::setupUi(QWidget* w)
{
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("AlarmRecordLatest"));
    verticalLayout = new QVBoxLayout(w);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(10, 10, 10, 10);
    horizontalLayout_12 = new QHBoxLayout();
    horizontalLayout_12->setObjectName(QStringLiteral("horizontalLayout_12"));
    horizontalLayout_12->setContentsMargins(0, 3, 0, 3);
    latestConfirmBTN = new QPushButton(w);
    latestConfirmBTN->setObjectName(QStringLiteral("latestConfirmBTN"));
    horizontalLayout_12->addWidget(latestConfirmBTN);
    btnAlarmSound = new QPushButton(w);
    btnAlarmSound->setObjectName(QStringLiteral("btnAlarmSound"));
    btnAlarmSound->setFixedSize(24, 24);
    horizontalLayout_12->addWidget(btnAlarmSound);
    horizontalLayout_12->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    label = new QLabel(w);
    label->setObjectName(QStringLiteral("label"));
    horizontalLayout_12->addWidget(label);
    oAlarmLevelLayout = new QHBoxLayout();
    oAlarmLevelLayout->setObjectName(QStringLiteral("oAlarmLevelLayout"));
    oAlarmLevelLayout->setSpacing(10);
    horizontalLayout_12->addLayout(oAlarmLevelLayout);
    // A fixed 346-pixel blank at the right of the top row, shown or hidden by eventFilter so it
    // follows oLinkAction's visibility.
    oAlarmLevelSpacer = new QWidget(w);
    oAlarmLevelSpacer->setObjectName(QStringLiteral("oAlarmLevelSpacer"));
    oAlarmLevelSpacer->setFixedWidth(346);
    horizontalLayout_12->addWidget(oAlarmLevelSpacer);
    verticalLayout->addLayout(horizontalLayout_12);

    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    frame = new QFrame(w);
    frame->setObjectName(QStringLiteral("frame"));
    horizontalLayout = new QHBoxLayout(frame);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    latestTableView = new AlarmRecordViewEx(frame);
    latestTableView->setObjectName(QStringLiteral("latestTableView"));
    latestTableView->setFrameShape(QFrame::NoFrame);
    horizontalLayout->addWidget(latestTableView);
    frmDivider = new QFrame(frame);
    frmDivider->setObjectName(QStringLiteral("frmDivider"));
    frmDivider->setFixedWidth(10);
    verticalLayout_2 = new QVBoxLayout(frmDivider);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2->addItem(new QSpacerItem(10, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    btnDivider = new QPushButton(frmDivider);
    btnDivider->setObjectName(QStringLiteral("btnDivider"));
    btnDivider->setFixedSize(10, 80);
    // Flat and fixed at 10×80, so it fits inside the 10-pixel divider frame.
    btnDivider->setFlat(true);
    verticalLayout_2->addWidget(btnDivider);
    verticalLayout_2->addItem(new QSpacerItem(10, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout->addWidget(frmDivider);
    frmLink = new QFrame(frame);
    frmLink->setObjectName(QStringLiteral("frmLink"));
    frmLink->setFixedWidth(350);
    horizontalLayout_2 = new QHBoxLayout(frmLink);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(1);
    horizontalLayout_2->setContentsMargins(1, 1, 1, 1);
    oLinkAction = new ::AlarmRecordLinkAction(frmLink);
    oLinkAction->setObjectName(QStringLiteral("oLinkAction"));
    horizontalLayout_2->addWidget(oLinkAction);
    horizontalLayout->addWidget(frmLink);
    horizontalLayout_3->addWidget(frame);
    verticalLayout->addLayout(horizontalLayout_3);

    // Slot wiring by object name happens here, before the constructor renames any child.
    retranslateUi(w);
    QMetaObject::connectSlotsByName(w);
}

void Ui::AlarmRecordLatest::retranslateUi(QWidget* w)
{
    w->setWindowTitle(QString());
    latestConfirmBTN->setText(::AlarmRecordLatest::tr("Acknowledge"));
    btnAlarmSound->setToolTip(::AlarmRecordLatest::tr("Alarm Sound"));
    btnAlarmSound->setText(QString());
    label->setText(::AlarmRecordLatest::tr("Alarm Level Filter"));
    btnDivider->setText(QString());
}

AlarmRecordLatest::AlarmRecordLatest(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::AlarmRecordLatest)
{
    // Needed because alarm_report carries a CAlarmBean* over a queued connection, and queued
    // arguments must be registered meta types.
    qRegisterMetaType<CAlarmBean*>("CAlarmBean*");
    // 1.
    ui->setupUi(this);
    // These renames come after setupUi's connectSlotsByName, so on_btnDivider_clicked stays
    // connected even though btnDivider no longer carries that name.
    ui->latestConfirmBTN->setObjectName(QStringLiteral("btnPublic"));
    ui->btnDivider->setObjectName(QStringLiteral("btnRightPanelCtrlLight"));
    // Checkable so on_btnDivider_clicked can show the panel state: checked means the link panel is
    // hidden.
    ui->btnDivider->setCheckable(true);
    // 2.
    AlarmRecordViewEx* view = ui->latestTableView;
    // The model and, below, the delegate keep a pointer to m_listDisplayed and read it in place,
    // so that list must outlive both. The model has no parent and is deleted in the destructor.
    m_pModel = new ALarmRecordModelEx(view, &m_listDisplayed, nullptr);
    // Sorting is set before the view gets the model, with the newest time first.
    m_pModel->sort(ALarmRecordModelEx::ColTime, Qt::DescendingOrder);
    view->setModel(m_pModel);
    view->setItemDelegate(new AlarmDelegate(view, &m_listDisplayed, this));
    QHeaderView* header = view->horizontalHeader();
    // Column 0 is 20 pixels wide; a press on its header toggles every check through
    // onLateViewHeaderClicked.
    header->resizeSection(0, 20);
    header->resizeSection(1, 150);
    header->resizeSection(2, 200);
    header->resizeSection(3, 200);
    header->resizeSection(4, 150);
    header->resizeSection(5, 150);
    view->setColumnHidden(ALarmRecordModelEx::ColRemarks, true);
    // Columns 1, 3, 4 and 6 share the spare width; the others keep the sizes set above.
    for (int c : {1, 3, 4, 6})
        header->setSectionResizeMode(c, QHeaderView::Stretch);
    view->verticalHeader()->setDefaultSectionSize(36);
    // 3.
    m_pRefreshTimer = new QTimer();
    m_pRefreshTimer->setSingleShot(true);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &AlarmRecordLatest::OnRefreshAllDelay);
    m_bRefreshPending = false;
    // 4.
    m_pSelectAll = new CustomCheck(this);
    m_pSelectAll->setText(tr("Select All"));
    ui->oAlarmLevelLayout->addWidget(m_pSelectAll);
    connect(m_pSelectAll, qOverload<>(&CustomCheck::clicked), this, &AlarmRecordLatest::OnSelectLevelAll);
    // Levels 0 to 4 are appended in order, so a check's index in m_levelChecks equals its level,
    // which OnSelectLevel relies on.
    for (int level = 0; level <= 4; ++level) {
        auto* check = new AlarmLevelCheck(level, this);
        m_levelChecks.append(check);
        ui->oAlarmLevelLayout->addWidget(check);
        connect(check, &AlarmLevelCheck::clicked, this, &AlarmRecordLatest::OnSelectLevel);
    }
    // 5.
    m_pSelectAll->setChecked(true);
    OnSelectLevelAll();
    // 6.
    connect(ui->btnAlarmSound, &QPushButton::clicked, this, &AlarmRecordLatest::OnClickAlarmSound);
    connect(this, &AlarmRecordLatest::alarmSound_changed, this, &AlarmRecordLatest::UpdateAlarmSound);
    connect(view, &AlarmRecordViewEx::getAlarmInfoSignal, m_pModel, &ALarmRecordModelEx::getAlarmInfoSlot);
    connect(view, &AlarmRecordViewEx::openPreviewSig, m_pModel, &ALarmRecordModelEx::openPreviewSlot);
    connect(m_pModel, &ALarmRecordModelEx::openPictureSignal, ui->oLinkAction,
            &AlarmRecordLinkAction::openPictureSignal);
    connect(ui->oLinkAction, &AlarmRecordLinkAction::openPictureResultSignal, m_pModel,
            &ALarmRecordModelEx::openPictureResultSlot);
    connect(view, &AlarmRecordViewEx::hideViewSig, m_pModel, &ALarmRecordModelEx::hideViewSlot);
    connect(ui->latestConfirmBTN, &QPushButton::clicked, this, &AlarmRecordLatest::latestConfirmBtn_slot);
    connect(header, &QHeaderView::sectionPressed, this, &AlarmRecordLatest::onLateViewHeaderClicked);
    connect(view, &QAbstractItemView::doubleClicked, this, &AlarmRecordLatest::doubleClickedLatest_slot);
    connect(view, &QAbstractItemView::entered, this, &AlarmRecordLatest::mouseEnterLatestTableView);
    // Queued, so OnAlarmReport runs later from this object's event loop rather than inside the
    // caller of Update.
    connect(this, &AlarmRecordLatest::alarm_report, this, &AlarmRecordLatest::OnAlarmReport, Qt::QueuedConnection);
    connect(this, &AlarmRecordLatest::ResetCtrlSignal, ui->oLinkAction, &AlarmRecordLinkAction::ResetCtrlSignal);
    // Lets eventFilter see oLinkAction's show and hide events.
    ui->oLinkAction->installEventFilter(this);
    // 7.
    CServiceManager* svc = CServiceManager::GetInstance();
    // The casts choose which of the two IObserver bases is registered with each attach call.
    svc->AlarmAttachEvent(static_cast<IObserver<CAlarmBean>*>(this));
    svc->AlarmSoundAttachEvent(static_cast<IObserver<int>*>(this));
    // 8.
    CAlarmParam param;
    svc->GetSysConfig(SYS_CFG_ALARM, &param);
    // The button's initial state comes from the stored config, where any nonzero nEnableSound
    // counts as on.
    m_bSoundOn = param.nEnableSound != 0;
    UpdateAlarmSound();
    // 9.
    ui->frmLink->hide();
    ui->oLinkAction->hide();
    ui->frmDivider->hide();
    ui->oAlarmLevelSpacer->hide();
}

AlarmRecordLatest::~AlarmRecordLatest()
{
    // Detaches from both events first, so the service no longer calls Update on this object while
    // its members are torn down.
    CServiceManager* svc = CServiceManager::GetInstance();
    svc->AlarmSoundDetachEvent(static_cast<IObserver<int>*>(this));
    svc->AlarmDetachEvent(static_cast<IObserver<CAlarmBean>*>(this));
    delete m_pRefreshTimer;
    delete m_pModel;
    delete ui;
}

QPushButton* AlarmRecordLatest::ConfirmButton() const
{
    return ui->latestConfirmBTN;
}

QPushButton* AlarmRecordLatest::SoundButton() const
{
    return ui->btnAlarmSound;
}

AlarmRecordViewEx* AlarmRecordLatest::View() const
{
    return ui->latestTableView;
}

// A null report is ignored. The caller's object is not kept: a heap copy goes through
// m_parcels.Hold into the queued signal, and OnAlarmReport deletes it.
void AlarmRecordLatest::Update(CAlarmBean* alarm)
{
    if (alarm)
        emit alarm_report(m_parcels.Hold(new CAlarmBean(*alarm)));
}

void AlarmRecordLatest::Update(int* state)
{
    if (!state)
        return;
    // Any nonzero state means on. The emitted signal then restyles the button through
    // UpdateAlarmSound.
    m_bSoundOn = *state != 0;
    emit alarmSound_changed();
}

void AlarmRecordLatest::OnAlarmReport(CAlarmBean* alarm)
{
    // Take is called before the null check, so it sees every pointer that arrives, including null.
    m_parcels.Take(alarm);
    if (!alarm)
        return;
    // The newest alarm goes first. With 300 alarms already held, a new one makes 301, and
    // removeLast drops the oldest to get back to 300.
    m_listIncoming.prepend(*alarm);
    if (m_listIncoming.size() > kMaxAlarms)
        m_listIncoming.removeLast();
    // While hidden, no timer is armed and alarms only accumulate; showEvent shows them on the next
    // show. m_bRefreshPending lets a burst of alarms within one second cause only one refresh.
    if (isVisible() && !m_bRefreshPending) {
        m_bRefreshPending = true;
        m_pRefreshTimer->start(1000);
    }
    // The list holds its own copy, so the heap copy from Update can be freed here.
    delete alarm;
}

void AlarmRecordLatest::OnRefreshAllDelay()
{
    // Cleared first so an alarm arriving after this point can arm the timer again.
    m_bRefreshPending = false;
    // Assignment shares the incoming list's data instead of copying it; it is skipped when the two
    // already share. A later prepend to m_listIncoming detaches them again.
    if (!m_listDisplayed.isSharedWith(m_listIncoming))
        m_listDisplayed = m_listIncoming;
    m_pModel->Refresh();
}

void AlarmRecordLatest::showEvent(QShowEvent* event)
{
    // Refreshes immediately on show, which picks up alarms that arrived while the page was hidden
    // and never armed the timer.
    OnRefreshAllDelay();
    QWidget::showEvent(event);
}

void AlarmRecordLatest::OnSelectLevelAll()
{
    // Every level follows the select-all state, then OnSelectLevel rebuilds the filter from the
    // checks.
    for (AlarmLevelCheck* check : m_levelChecks)
        check->setChecked(m_pSelectAll->isChecked());
    OnSelectLevel();
}

void AlarmRecordLatest::OnSelectLevel()
{
    m_pModel->m_listLevel.clear();
    // Select-all ends up checked only if every level is. For example, with only levels 0 and 2
    // checked, m_listLevel becomes {0, 2} and select-all is cleared.
    bool all = true;
    for (int level = 0; level < m_levelChecks.size(); ++level) {
        if (m_levelChecks.at(level)->isChecked())
            m_pModel->m_listLevel.append(level);
        else
            all = false;
    }
    m_pSelectAll->setChecked(all);
    m_pModel->Refresh();
}

bool AlarmRecordLatest::Acknowledge(const std::list<long long>& ids)
{
    // The dialog has no parent and lives on the stack; only an Accepted result counts as
    // acknowledged.
    AlarmRecordConfirmDlg dlg(nullptr);
    dlg.SetAlarmList(ids);
    return UiSeam::Exec(&dlg) == QDialog::Accepted;
}

void AlarmRecordLatest::latestConfirmBtn_slot()
{
    // Copies the checked ids first, since acknowledging leads into RemoveIds, which edits the
    // model's checked list.
    const QList<long long> checked = m_pModel->m_listChecked;
    if (checked.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select at least one record.")));
        return;
    }
    // Converts to the std::list that AlarmRecordConfirmDlg::SetAlarmList takes.
    const std::list<long long> ids(checked.begin(), checked.end());
    if (Acknowledge(ids))
        removeData_slot();
}

void AlarmRecordLatest::doubleClickedLatest_slot(QModelIndex index)
{
    // Rows beyond m_listDisplayed are rejected because the id is read from the same row index in
    // that list.
    if (!index.isValid() || index.row() >= m_listDisplayed.size())
        return;
    if (CServiceManager::GetInstance()->SessionQueryUserPermission(kPermAlarmAck) == 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("You do not have permission for this operation.")));
        return;
    }
    const long long id = m_listDisplayed.at(index.row()).alarmId;
    // Exactly the acknowledged alarm leaves, whatever else is checked.
    if (Acknowledge({id}))
        RemoveIds({id});
}

void AlarmRecordLatest::removeData_slot()
{
    RemoveIds(m_pModel->m_listChecked);
}

// Ids not in m_listIncoming are ignored, and for each id only its first match is removed.
// Afterwards m_listDisplayed is shared with the edited list, every check is cleared and the model
// is refreshed, so the removal shows at once instead of waiting for the timer.
void AlarmRecordLatest::RemoveIds(const QList<long long>& ids)
{
    for (long long id : ids) {
        for (int i = 0; i < m_listIncoming.size(); ++i) {
            if (m_listIncoming.at(i).alarmId == id) {
                m_listIncoming.removeAt(i);
                break;
            }
        }
        m_pModel->m_listChecked.removeAll(id);
    }
    if (!m_listDisplayed.isSharedWith(m_listIncoming))
        m_listDisplayed = m_listIncoming;
    m_pModel->m_listChecked.clear();
    m_pModel->Refresh();
}

void AlarmRecordLatest::onLateViewHeaderClicked(int column)
{
    // Only the narrow column-0 header acts; presses on other headers do nothing here.
    if (column == 0)
        m_pModel->ToggleAllChecked();
}

void AlarmRecordLatest::mouseEnterLatestTableView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void AlarmRecordLatest::OnClickAlarmSound()
{
    // The config is read fresh and only nEnableSound changes, so other alarm settings are written
    // back as read. The button's look is not updated here; it only changes through
    // UpdateAlarmSound.
    const bool on = !m_bSoundOn;
    m_bSoundOn = on;
    CServiceManager* svc = CServiceManager::GetInstance();
    CAlarmParam param;
    svc->GetSysConfig(SYS_CFG_ALARM, &param);
    param.nEnableSound = on ? 1 : 0;
    svc->SetSysConfig(SYS_CFG_ALARM, &param);
}

void AlarmRecordLatest::UpdateAlarmSound()
{
    // The two style constants differ only in their sound_on and sound_off images.
    ui->btnAlarmSound->setStyleSheet(QLatin1String(m_bSoundOn ? kSoundOnStyle : kSoundOffStyle));
}

// Connected by connectSlotsByName through the name "btnDivider" given in setupUi. Each click
// toggles the link panel and sets the button's checked state to match.
void AlarmRecordLatest::on_btnDivider_clicked()
{
    if (ui->frmLink->isVisible()) {
        ui->frmLink->hide();
        ui->btnDivider->setChecked(true);
    } else {
        ui->frmLink->show();
        ui->btnDivider->setChecked(false);
    }
}

bool AlarmRecordLatest::eventFilter(QObject* obj, QEvent* event)
{
    // The spacer mirrors oLinkAction's visibility. The base filter's result is returned, so these
    // events are watched but not consumed.
    if (obj == ui->oLinkAction) {
        if (event->type() == QEvent::Hide)
            ui->oAlarmLevelSpacer->hide();
        else if (event->type() == QEvent::Show)
            ui->oAlarmLevelSpacer->show();
    }
    return QWidget::eventFilter(obj, event);
}

void AlarmRecordLatest::ResetLatest()
{
    // Both lists are emptied before the model refresh below, which therefore shows an empty table.
    m_listIncoming.clear();
    m_listDisplayed.clear();
    m_bRefreshPending = false;
    // Checks and no-picture marks of alarms no longer listed go too.
    m_pModel->m_listChecked.clear();
    m_pModel->m_listNoPicture.clear();
    // Selecting all, then calling OnSelectLevelAll, puts every level back in the filter, as in the
    // constructor.
    m_pSelectAll->setChecked(true);
    OnSelectLevelAll();
    ui->latestConfirmBTN->setEnabled(CServiceManager::GetInstance()->SessionQueryUserPermission(kPermAlarmAck) == 1);
    m_pModel->Refresh();
    // The constructor forwards this signal to oLinkAction's ResetCtrlSignal.
    emit ResetCtrlSignal();
}
