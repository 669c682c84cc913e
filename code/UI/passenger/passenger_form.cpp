/*
 * Builds the passenger page as a tab widget with a real-time tab made at once and a report tab
 * made on first use. Refresh and close requests always reach the real-time tab, and reach the
 * report only once it exists. m_bRefreshed lets a report made after a refresh reset itself when
 * created.
 */
#include "passenger_form.h"
#include "passenger_real.h"
#include "passenger_report.h"
#include <QTabWidget>
#include <QVBoxLayout>

void Ui::PassengerForm::setupUi(QWidget* page)
{
    page->resize(712, 532);
    page->setWindowTitle(QString());
    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    tabWidget = new QTabWidget(page);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    verticalLayout->addWidget(tabWidget);
}

PassengerForm::PassengerForm(QWidget* parent) : PageForm(parent), ui(new Ui::PassengerForm)
{
    setObjectName(QStringLiteral("PassengerForm"));
    ui->setupUi(this);
    // Each tab's content is made inside a holder already in the tab widget: moving a built
    // tree into the tab widget would restyle every widget of it once more.
    auto holder = [this](const QString& title) {
        auto* w = new QWidget;
        auto* box = new QVBoxLayout(w);
        box->setSpacing(0);
        box->setContentsMargins(0, 0, 0, 0);
        ui->tabWidget->addTab(w, title);
        return w;
    };
    QWidget* realHolder = holder(tr("Realtime Statistics"));
    m_pReportHolder = holder(tr("Report Statistics"));
    m_pReal = new PassengerReal(realHolder);
    realHolder->layout()->addWidget(m_pReal);
    // Forwards the real-time tab's full-screen request directly as the page's own signal.
    connect(m_pReal, &PassengerReal::real_full_screen, this, &PageForm::sig_full_screen, Qt::DirectConnection);
    // Switching to the report holder creates the report.
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, [this](int index) {
        if (ui->tabWidget->widget(index) == m_pReportHolder)
            ReportTab();
    });
}

PassengerReport* PassengerForm::ReportTab()
{
    // Creates the report on the first call only, inside its holder; later calls return the same
    // one.
    if (!m_pReport) {
        m_pReport = new PassengerReport(m_pReportHolder);
        m_pReportHolder->layout()->addWidget(m_pReport);
        if (m_bRefreshed)
            m_pReport->ResetReport();
    }
    return m_pReport;
}

PassengerForm::~PassengerForm()
{
    delete ui;
}

void PassengerForm::RefreshPage()
{
    m_bRefreshed = true;
    if (m_pReport)
        m_pReport->ResetReport();
    m_pReal->RefreshPage();
}

void PassengerForm::ClosePage()
{
    if (m_pReport)
        m_pReport->CloseReport();
    m_pReal->ClosePage();
}
