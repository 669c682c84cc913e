/*
 * Hosts the alarm plan list and the alarm-to-wall task list as two tabs, refreshes both once when
 * built, and observes the alarm plan event group. Update copies events of types 70, 71 and 72 and
 * sends the copy through a queued signal. OnReportEvent takes the copy, refreshes the plan list or
 * the task list by type, and frees it.
 */
#include "alarmconfig_form.h"
#include "alarmconfig_plan.h"
#include "alarmconfig_wall.h"
#include <QTabWidget>
#include <QVBoxLayout>

AlarmConfigForm::AlarmConfigForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("AlarmConfigForm"));
    resize(904, 713);
    auto* verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(5, 5, 5, 5);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    verticalLayout_2->addWidget(tabWidget);
    // Registration is needed because the queued connection below carries a CEventBean pointer.
    qRegisterMetaType<CEventBean*>("CEventBean*");
    connect(this, &AlarmConfigForm::report_event, this, &AlarmConfigForm::OnReportEvent, Qt::QueuedConnection);
    m_pPlan = new AlarmConfigPlan(tabWidget);
    m_pWall = new AlarmConfigWall(tabWidget);
    tabWidget->addTab(m_pPlan, tr("Alarm Plan"));
    tabWidget->addTab(m_pWall, tr("Alarm to Video Wall Task"));
    m_pPlan->RefreshPlanList();
    m_pWall->RefreshTaskList();
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_ALARM_PLAN);
}

AlarmConfigForm::~AlarmConfigForm()
{
    // Detaching comes before the tabs are deleted, so no further events reach this form while it
    // is torn down.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_ALARM_PLAN);
    delete m_pPlan;
    delete m_pWall;
}

void AlarmConfigForm::RefreshPage()
{
    m_pPlan->RefreshPage();
    m_pWall->RefreshPage();
}

void AlarmConfigForm::Update(CEventBean* event)
{
    // Other event types are dropped without being copied.
    if (!event || (event->type != 70 && event->type != 71 && event->type != 72))
        return;
    // m_parcels holds the copy until OnReportEvent takes it back.
    emit report_event(m_parcels.Hold(new CEventBean(*event)));
}

void AlarmConfigForm::OnReportEvent(CEventBean* pEvent)
{
    // The copy is taken back from m_parcels before anything else, even when the pointer is null.
    m_parcels.Take(pEvent);
    if (!pEvent)
        return;
    if (pEvent->type == 70 || pEvent->type == 71)
        m_pPlan->RefreshPlanList();
    else if (pEvent->type == 72)
        m_pWall->RefreshTaskList();
    delete pEvent;
}
