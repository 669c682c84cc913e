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
    m_pReal = new PassengerReal(ui->tabWidget);
    m_pReport = new PassengerReport(ui->tabWidget);
    connect(m_pReal, &PassengerReal::real_full_screen, this, &PageForm::sig_full_screen, Qt::DirectConnection);
    ui->tabWidget->addTab(m_pReal, tr("Realtime Statistics"));
    ui->tabWidget->addTab(m_pReport, tr("Report Statistics"));
}

PassengerForm::~PassengerForm()
{
    delete ui;
}

void PassengerForm::RefreshPage()
{
    m_pReport->ResetReport();
    m_pReal->RefreshPage();
}

void PassengerForm::ClosePage()
{
    m_pReport->CloseReport();
    m_pReal->ClosePage();
}
