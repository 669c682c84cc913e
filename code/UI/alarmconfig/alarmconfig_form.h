#pragma once
// The alarm plan page: the plans and the alarm-to-wall tasks, kept current by the service's
// plan events.
#include "common_queued_parcels.h"
#include "CServiceManager.h"
#include "IObserver.h"
#include "page_form.h"

class AlarmConfigPlan;
class AlarmConfigWall;
class QTabWidget;

class AlarmConfigForm : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit AlarmConfigForm(QWidget* parent = nullptr);
    ~AlarmConfigForm() override;

    void RefreshPage() override;
    // Service thread: plan and task events go to the GUI thread as copies.
    void Update(CEventBean* event) override;

    QTabWidget* tabWidget = nullptr;
    AlarmConfigPlan* PlanList() const { return m_pPlan; }
    AlarmConfigWall* TaskList() const { return m_pWall; }

signals:
    void report_event(CEventBean* event);

private slots:
    void OnReportEvent(CEventBean* pEvent);

private:
    QueuedParcels m_parcels;
    AlarmConfigPlan* m_pPlan = nullptr;
    AlarmConfigWall* m_pWall = nullptr;
};
