/*
 * Shows, in a read-only text box, the alarms tied to one map element, rebuilt on each tick of a
 * timer. ShowAlarm clears the box and restarts the timer for a new element, closeEvent stops the
 * timer, and ResumeRefresh starts it only if it is stopped.
 */
#include "map_alarmdlg.h"
#include "CServiceManager.h"
#include "alarmrecord_form.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QTextEdit>
#include <QTimer>

namespace {
constexpr int kRefreshMs = 500;
constexpr int kLines = 10;
} // namespace

MapAlarmDlg::MapAlarmDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MapAlarmDlg"));
    resize(315, 212);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(3);
    grid->setContentsMargins(4, 4, 4, 4);
    m_alarmTxt = new QTextEdit(this);
    m_alarmTxt->setObjectName(QStringLiteral("alarmTxt"));
    m_alarmTxt->setAcceptRichText(false);
    grid->addWidget(m_alarmTxt, 0, 0);
    m_alarmTxt->setReadOnly(true);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &MapAlarmDlg::setAlarmTxt);
    // The document keeps at most kLines blocks, so the ten lines each refresh appends push out the
    // previous ten.
    m_alarmTxt->document()->setMaximumBlockCount(kLines);
}

MapAlarmDlg::~MapAlarmDlg()
{
    delete m_timer;
}

void MapAlarmDlg::ShowAlarm(COMMON_ID id)
{
    m_alarmTxt->clear();
    m_id = id;
    m_timer->start(kRefreshMs);
}

void MapAlarmDlg::ResumeRefresh()
{
    if (!m_timer->isActive())
        m_timer->start(kRefreshMs);
}

void MapAlarmDlg::closeEvent(QCloseEvent* event)
{
    if (m_timer->isActive())
        m_timer->stop();
    QDialog::closeEvent(event);
}

void MapAlarmDlg::setAlarmTxt()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<long long> ids;
    svc->EmapGetRelatedAlarm(m_id, ids);
    QStringList lines;
    // Alarms that cannot be read are skipped; each row holds the alarm time followed by its type
    // text.
    for (long long id : ids) {
        CAlarmBean alarm;
        if (svc->AlarmGetElement(id, alarm) != 0)
            continue;
        lines << QStringLiteral("%1  %2").arg(QString::fromStdString(alarm.alarmTime),
                                              AlarmRecordForm::GetAlarmTypeText(alarm.alarmType, alarm.subType));
    }
    // Padding to kLines and appending only the first kLines means every refresh appends exactly
    // ten lines: three alarms give three rows and seven blank ones.
    while (lines.size() < kLines)
        lines << QString();
    for (int i = 0; i < kLines; ++i)
        m_alarmTxt->append(lines.at(i));
}
