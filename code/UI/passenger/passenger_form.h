#pragma once
// Passenger counting page: the real-time counting tab and the statistics report tab.
#include "page_form.h"
#include "svc_types.h"

class PassengerReal;
class PassengerReport;
class QTabWidget;
class QVBoxLayout;

namespace Ui {
struct PassengerForm
{
    QVBoxLayout* verticalLayout = nullptr;
    QTabWidget* tabWidget = nullptr;

    void setupUi(QWidget* page);
};
} // namespace Ui

class PassengerForm : public PageForm
{
    Q_OBJECT
public:
    explicit PassengerForm(QWidget* parent = nullptr);
    ~PassengerForm() override;

    void RefreshPage() override;
    void ClosePage() override;

    PassengerReal* RealTab() const { return m_pReal; }
    // Made when its tab is first opened (or asked for).
    PassengerReport* ReportTab();
    QTabWidget* Tabs() const { return ui->tabWidget; }

private:
    Ui::PassengerForm* ui = nullptr;
    PassengerReal* m_pReal = nullptr;
    PassengerReport* m_pReport = nullptr;
    QWidget* m_pReportHolder = nullptr;
    bool m_bRefreshed = false;   // a login has refreshed the page
};
