/*
 * Keeps the ten newest alarms for the pop-up list and turns alarm-mail events into letters.
 * Notifications arrive through the two Update overloads, which copy the data, hold the copy in
 * m_parcels and re-emit it over queued connections. The slots OnAlarmReport and OnEventReport take
 * each copy back, use it and delete it. Alarms go to the front of m_listAlarm, the earliest-timed
 * one is dropped once there are more than ten, and a one-second single-shot timer batches model
 * refreshes while the widget is visible. Letters go to a mail thread that the destructor stops
 * before deleting it.
 */
#include "alarm_pop_list.h"
#include "alarm_delegate.h"
#include "alarm_record_modelex.h"
#include "alarm_record_viewex.h"
#include "alarm_send_email_thread.h"
#include "alarmrecord_form.h"
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QTimer>
#include <QVBoxLayout>
#include <QShowEvent>

void Ui::PopAlarmList::setupUi(QWidget* w)
{
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("PopAlarmList"));
    w->setWindowTitle(QString());
    gridLayout = new QGridLayout(w);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(w);
    frame->setObjectName(QStringLiteral("frame"));
    verticalLayout = new QVBoxLayout(frame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    alarmList = new AlarmRecordViewEx(frame);
    alarmList->setObjectName(QStringLiteral("alarmList"));
    alarmList->setFrameShape(QFrame::NoFrame);
    verticalLayout->addWidget(alarmList);
    gridLayout->addWidget(frame, 0, 0);
}

PopAlarmList::PopAlarmList(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::PopAlarmList)
{
    // Registering the pointer types lets queued connections carry CAlarmBean* and CEventBean*
    // arguments.
    qRegisterMetaType<CAlarmBean*>("CAlarmBean*");
    qRegisterMetaType<CEventBean*>("CEventBean*");
    // 1.
    ui->setupUi(this);
    ui->frame->setObjectName(QStringLiteral("FramePop"));
    // 2.
    m_pModel = new ALarmRecordModelEx(ui->alarmList, &m_listAlarm, nullptr);
    for (int level = 0; level <= 4; ++level)
        m_pModel->m_listLevel.append(level);
    ui->alarmList->setModel(m_pModel);
    // 3.
    ui->alarmList->setItemDelegate(new AlarmDelegate(ui->alarmList, &m_listAlarm, this));
    // 4.
    QHeaderView* header = ui->alarmList->horizontalHeader();
    ui->alarmList->setColumnHidden(ALarmRecordModelEx::ColCheck, true);
    header->resizeSection(ALarmRecordModelEx::ColTime, 180);
    header->resizeSection(ALarmRecordModelEx::ColSource, 200);
    header->resizeSection(ALarmRecordModelEx::ColType, 200);
    header->resizeSection(ALarmRecordModelEx::ColRemarks, 150);
    ui->alarmList->setColumnHidden(ALarmRecordModelEx::ColRemarks, true);
    ui->alarmList->verticalHeader()->setDefaultSectionSize(36);
    ui->alarmList->setSortingEnabled(false);
    // 5.
    connect(this, &PopAlarmList::alarm_report, this, &PopAlarmList::OnAlarmReport, Qt::QueuedConnection);
    connect(this, &PopAlarmList::event_report, this, &PopAlarmList::OnEventReport, Qt::QueuedConnection);
    connect(ui->alarmList, &AlarmRecordViewEx::hiddenAlarmList, this, &PopAlarmList::showAlarmRecSig);
    connect(ui->alarmList, &AlarmRecordViewEx::hideViewSig, m_pModel, &ALarmRecordModelEx::hideViewSlot);
    connect(header, &QHeaderView::sectionPressed, this, &PopAlarmList::onHeaderClicked);
    connect(ui->alarmList, &QAbstractItemView::entered, this, &PopAlarmList::mouseEnterListView);
    connect(ui->alarmList, &AlarmRecordViewEx::openPreviewSig, m_pModel, &ALarmRecordModelEx::openPreviewSlot);
    // 6.
    m_bRefreshPending = false;
    // The timer has no parent and is deleted in the destructor.
    m_pRefreshTimer = new QTimer();
    m_pRefreshTimer->setSingleShot(true);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &PopAlarmList::OnRefreshAllDelay);
    // 7.
    m_pEmailThread = new SendEmailThread();
    m_pEmailThread->start(QThread::InheritPriority);
    // 8.
    CServiceManager* svc = CServiceManager::GetInstance();
    // The casts choose which of the two observer bases is registered for each kind of
    // notification.
    svc->AlarmAttachEvent(static_cast<IObserver<CAlarmBean>*>(this));
    svc->AttachServiceEvent(static_cast<IObserver<CEventBean>*>(this), EVENT_GROUP_ALARM_MAIL);
}

PopAlarmList::~PopAlarmList()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    // The object detaches from the same two notification sources it attached to in the
    // constructor.
    svc->AlarmDetachEvent(static_cast<IObserver<CAlarmBean>*>(this));
    svc->DetachServiceEvent(static_cast<IObserver<CEventBean>*>(this), EVENT_GROUP_ALARM_MAIL);
    delete m_pRefreshTimer;
    if (m_pEmailThread->isRunning()) {
        m_pEmailThread->Stop();
        // SendMail is bounded and the loop sees the stop flag within 50 ms, so this wait ends it.
        if (!m_pEmailThread->wait(3000)) {
            m_pEmailThread->terminate();
            m_pEmailThread->wait();
        }
    }
    delete m_pEmailThread;
    delete ui;
    delete m_pModel;
}

AlarmRecordViewEx* PopAlarmList::View() const
{
    return ui->alarmList;
}

void PopAlarmList::Update(CAlarmBean* alarm)
{
    if (!alarm)
        return;
    // The caller's alarm is copied. The copy stays held in m_parcels until OnAlarmReport takes it
    // back and deletes it.
    emit alarm_report(m_parcels.Hold(new CAlarmBean(*alarm)));
}

void PopAlarmList::Update(CEventBean* event)
{
    // Only event type 9 is handled, and every other event is dropped here.
    if (!event || event->type != 9)
        return;
    // Field B holds the trap's address as an integer.
    const auto* trap = reinterpret_cast<const CAlarmTrapBean*>(event->B);
    auto* copy = new CEventBean(*event);
    // The copy gets a trap of its own, or an empty one when B is null. The deleter given to Hold
    // frees the trap and then the event.
    copy->B = reinterpret_cast<long long>(trap ? new CAlarmTrapBean(*trap) : new CAlarmTrapBean());
    emit event_report(m_parcels.Hold(copy, [](CEventBean* e) {
        delete reinterpret_cast<CAlarmTrapBean*>(e->B);
        delete e;
    }));
}

void PopAlarmList::OnAlarmReport(CAlarmBean* alarm)
{
    m_parcels.Take(alarm);
    if (!alarm)
        return;
    // The newest alarm goes first.
    m_listAlarm.prepend(*alarm);
    // The list grows by one and then loses one, so it never holds more than ten.
    if (m_listAlarm.size() > kMaxAlarms)
        RemoveOldestAlarm();
    // If three alarms arrive within one second while the widget is visible, the timer starts once
    // and there is a single refresh. While hidden, no timer starts and showEvent refreshes
    // instead.
    if (isVisible() && !m_bRefreshPending) {
        m_bRefreshPending = true;
        m_pRefreshTimer->start(1000);
    }
    // The alarm was copied into the list, so the received copy is deleted.
    delete alarm;
}

namespace {
// "yyyy-MM-dd hh:mm:ss" with digits where digits belong: such texts order as their times do,
// so they are compared as text (parsing every held time for each alarm is far slower).
bool isTimeText(const std::string& t)
{
    if (t.size() != 19)
        return false;
    static const char kShape[] = "0000-00-00 00:00:00";
    for (size_t i = 0; i < t.size(); ++i) {
        const bool digit = t[i] >= '0' && t[i] <= '9';
        if (kShape[i] == '0' ? !digit : t[i] != kShape[i])
            return false;
    }
    return true;
}
} // namespace

void PopAlarmList::RemoveOldestAlarm()
{
    // The earliest-timed alarm goes, the most recently received among equals. Alarms dated
    // after now (a device clock ahead) are candidates too, so the list never exceeds ten;
    // without any readable time the oldest received goes.
    int candidate = -1;
    for (int i = 0; i < m_listAlarm.size(); ++i) {
        const std::string& t = m_listAlarm.at(i).alarmTime;
        if (!isTimeText(t))
            continue;
        // The comparison is strict, so among equal times the lower index is kept. With 11 entries
        // where indices 3 and 8 share the earliest time, index 3 is removed.
        if (candidate < 0 || t < m_listAlarm.at(candidate).alarmTime)
            candidate = i;
    }
    if (candidate < 0)
        candidate = m_listAlarm.size() - 1;
    m_listAlarm.removeAt(candidate);
}

QString PopAlarmList::LetterBody(const CAlarmTrapBean& trap, const QString& sourceName)
{
    // The type text uses the trap's alarm type with sub-type 0.
    const QString type = AlarmRecordForm::GetAlarmTypeText(trap.alarmType, 0);
    const QString level = AlarmRecordForm::GetAlarmLevelText(trap.level);
    QStringList lines;
    lines << tr("Alarm Time: %1").arg(QString::fromStdString(trap.alarmTime).toHtmlEscaped())
          << tr("Alarm Source: %1").arg(sourceName.toHtmlEscaped()) << tr("Alarm Type: %1").arg(type.toHtmlEscaped())
          << tr("Alarm Level: %1").arg(level.toHtmlEscaped());
    // Lines are joined with <br>, so each field shows on its own line in the HTML body.
    return lines.join(QStringLiteral("<br>"));
}

void PopAlarmList::OnEventReport(CEventBean* event)
{
    m_parcels.Take(event);
    if (!event)
        return;
    auto* trap = reinterpret_cast<CAlarmTrapBean*>(event->B);
    // A letter is made only for type 9 with a trap present. In every case both objects are freed
    // below.
    if (event->type == 9 && trap) {
        CDeviceBean dev;
        CServiceManager::GetInstance()->DevGetElementNoSecret(trap->deviceId, dev);
        CEmailLetter letter;
        letter.strSubject = "Alarm Mail";
        letter.strContent = LetterBody(*trap, QString::fromStdString(dev.name)).toUtf8().toStdString();
        // The letter is handed to the mail thread started in the constructor.
        m_pEmailThread->AddLetter(letter);
    }
    // The trap is freed before the event, in the same order as the deleter given in Update.
    delete trap;
    delete event;
}

void PopAlarmList::ClearAlarms()
{
    m_listAlarm.clear();
    // Clearing the flag lets the next alarm that arrives while visible start the timer again.
    m_bRefreshPending = false;
    m_pModel->Refresh();
}

void PopAlarmList::showAlarmRecFromView()
{
    emit showAlarmRecSig();
}

void PopAlarmList::onHeaderClicked(int)
{
    // Sorting is disabled, so the sort indicator the header would show on a press is hidden.
    ui->alarmList->horizontalHeader()->setSortIndicatorShown(false);
}

void PopAlarmList::mouseEnterListView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void PopAlarmList::OnRefreshAllDelay()
{
    // The flag is cleared before the refresh, so the next alarm schedules a new one.
    m_bRefreshPending = false;
    m_pModel->Refresh();
}

void PopAlarmList::showEvent(QShowEvent* event)
{
    // Alarms that arrived while hidden started no timer, so showing the widget refreshes at once.
    m_bRefreshPending = false;
    m_pModel->Refresh();
    QWidget::showEvent(event);
}
