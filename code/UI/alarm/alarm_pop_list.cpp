#include "alarm_pop_list.h"
#include "alarm_record_modelex.h"
#include "alarm_record_viewex.h"
#include <QHeaderView>
#include <QTimer>
#include <QVBoxLayout>

PopAlarmList::PopAlarmList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PopAlarmList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pTableView = new AlarmRecordViewEx(this);
    m_pModel = new ALarmRecordModelEx(m_pTableView, this);
    m_pTableView->setModel(m_pModel);
    // Ten rows at most: the columns fit their texts.
    QHeaderView* header = m_pTableView->horizontalHeader();
    header->setMinimumSectionSize(90);
    for (int c = ALarmRecordModelEx::ColLevel; c < ALarmRecordModelEx::ColTime; ++c)
        header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    layout->addWidget(m_pTableView);
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(1000);
    connect(m_refreshTimer, &QTimer::timeout, this, &PopAlarmList::RefreshTable);
    // Started on the GUI thread when an alarm has arrived on the library's thread.
    connect(this, &PopAlarmList::alarm_arrived, m_refreshTimer, static_cast<void (QTimer::*)()>(&QTimer::start),
            Qt::QueuedConnection);
    connect(m_pTableView, &AlarmRecordViewEx::hiddenAlarmList, this, &PopAlarmList::showAlarmRecSig);
    CServiceManager::GetInstance()->AlarmAttachEvent(this);
}

PopAlarmList::~PopAlarmList()
{
    CServiceManager::GetInstance()->AlarmDetachEvent(this);
}

void PopAlarmList::Update(CAlarmBean* alarm)
{
    if (!alarm)
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_alarms.prepend(*alarm);
        while (m_alarms.size() > kMaxAlarms)
            m_alarms.removeLast();
        ++m_count;
    }
    emit alarm_arrived();
}

int PopAlarmList::AlarmCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_count;
}

void PopAlarmList::RefreshTable()
{
    QList<CAlarmBean> alarms;
    {
        QMutexLocker lock(&m_mutex);
        alarms = m_alarms;
    }
    m_pModel->SetAlarms(alarms);
}

void PopAlarmList::ClearAlarms()
{
    {
        QMutexLocker lock(&m_mutex);
        m_alarms.clear();
        m_count = 0;
    }
    m_pModel->SetAlarms({});
}
