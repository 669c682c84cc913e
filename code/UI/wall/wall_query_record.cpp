#include "wall_query_record.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_log.h"
#include <QCalendarWidget>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

WallQueryRecord::WallQueryRecord(QWidget* parent) : DialogEx(parent), m_oDate(QDate::currentDate())
{
    setWindowTitle(tr("Search Recording"));
    resize(520, 420);
    auto* main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("MainLayout"));
    main->setContentsMargins(10, 40, 10, 10);
    m_pCalendar = new QCalendarWidget(this);
    m_pCalendar->setObjectName(QStringLiteral("oCalendar"));
    m_pCalendar->setSelectedDate(m_oDate);
    main->addWidget(m_pCalendar, 1);
    auto* timeRow = new QHBoxLayout();
    auto* label = new QLabel(tr("Playback Start Time"), this);
    label->setObjectName(QStringLiteral("label"));
    m_pTimeEdit = new QTimeEdit(this);
    m_pTimeEdit->setObjectName(QStringLiteral("timeEdit"));
    m_pTimeEdit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    timeRow->addWidget(label);
    timeRow->addWidget(m_pTimeEdit);
    timeRow->addStretch();
    main->addLayout(timeRow);
    auto* bottom = new QHBoxLayout();
    m_pOk = new QPushButton(tr("OK"), this);
    m_pOk->setObjectName(QStringLiteral("btnOK"));
    m_pCancel = new QPushButton(tr("Cancel"), this);
    m_pCancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addStretch();
    bottom->addWidget(m_pOk);
    bottom->addWidget(m_pCancel);
    bottom->addStretch();
    main->addLayout(bottom);
    connect(m_pCalendar, &QCalendarWidget::selectionChanged, this, &WallQueryRecord::OnDateChanged);
    connect(m_pOk, &QPushButton::clicked, this, &WallQueryRecord::on_btnOK_clicked);
    connect(m_pCancel, &QPushButton::clicked, this, &WallQueryRecord::on_btnCancel_clicked);
    m_pOk->setObjectName(QStringLiteral("btnOk"));
}

void WallQueryRecord::SetChannel(CHN_ID channel)
{
    m_lChnId = channel;
    m_pTimeEdit->setTime(QTime(0, 0, 0));
    SearchDay();
}

void WallQueryRecord::OnDateChanged()
{
    m_oDate = m_pCalendar->selectedDate();
    SearchDay();
}

void WallQueryRecord::SearchDay()
{
    m_oDayRecords.clear();
    if (m_lChnId <= 0)
        return;
    N_TIME_T begin = 0;
    N_TIME_T end = 0;
    CCommonUtil::GetDayBeginEndTime(m_oDate, begin, end);
    CServiceManager::GetInstance()->AvSearchRecord(m_lChnId, int(m_enSrc), int(RECORD_TYPE_ALL), begin, end,
                                                   m_oDayRecords);
}

void WallQueryRecord::GetSearchResult(QMap<RECORD_SRC_E, RECORD_LIST>& result, uint& source) const
{
    if (m_enSrc == 0) {
        QV_LOG(4, QStringLiteral("Invalid record src[%1]").arg(int(m_enSrc)));
        return;
    }
    result = m_oResult;
    source = static_cast<uint>(m_enSrc);
}

void WallQueryRecord::on_btnOK_clicked()
{
    m_oDate = m_pCalendar->selectedDate();
    m_lPlayTime = static_cast<N_TIME_T>(QDateTime(m_oDate, m_pTimeEdit->time()).toSecsSinceEpoch());
    m_oResult.clear();
    m_oResult.insert(m_enSrc, m_oDayRecords);
    accept();
}

void WallQueryRecord::on_btnCancel_clicked()
{
    reject();
}
