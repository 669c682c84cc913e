#pragma once
// Video wall page: the "Operation" tab and, with the right to configure walls, "Screen Control".
#include <list>
#include "IObserver.h"
#include "common_queued_parcels.h"
#include "page_form.h"
#include "svc_enums.h"
#include "svc_rec_common.h"

class QTabWidget;
class WallConfigForm;
class WallOperateForm;

class WallForm : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit WallForm(QWidget* parent = nullptr);
    ~WallForm() override;

    void RefreshPage() override;
    // Service thread: copies the events the page follows and hands them to the GUI thread.
    void Update(CEventBean* event) override;

    QTabWidget* TabWidget() const { return m_pTabs; }
    WallOperateForm* GetOperateForm() const { return m_pOperate; }
    WallConfigForm* GetConfigForm() const { return m_pConfig; }

signals:
    void report_event(CEventBean* event);

private slots:
    void OnReportEvent(CEventBean* pEvent);
    void OnRefreshChn();

private:
    QTabWidget* m_pTabs = nullptr;
    std::list<tagEventGroup> m_lstGroups;
    WallOperateForm* m_pOperate = nullptr;
    WallConfigForm* m_pConfig = nullptr;
    int m_bRefreshPending = 0;
    QueuedParcels m_parcels;
};
