/*
 * Holds the alarm host page's two tab forms, built once and hidden. Each RefreshPage re-adds as
 * tabs only those forms whose permission query returns 1.
 */
#include "alarmhost_form.h"
#include "CServiceManager.h"
#include "alarmhost_chnform.h"
#include "alarmhost_groupform.h"
#include <QTabWidget>
#include <QVBoxLayout>

void Ui::AlarmHostForm::setupUi(QWidget* page)
{
    // Keeps a name the page was already given.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("AlarmHostForm"));
    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(5, 5, 5, 5);
    tabWidget = new QTabWidget(page);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    verticalLayout->addWidget(tabWidget);
    page->setWindowTitle(QString());
}

AlarmHostForm::AlarmHostForm(QWidget* parent) : PageForm(parent), ui(new Ui::AlarmHostForm)
{
    ui->setupUi(this);
    // Both forms are children of the tab widget from the start, so they exist even while no tab
    // shows them.
    m_pGroupForm = new AlarmHostGroupForm(ui->tabWidget);
    m_pChnForm = new AlarmHostChnForm(ui->tabWidget);
    // Not tabs yet: RefreshPage adds those the user may use.
    m_pGroupForm->hide();
    m_pChnForm->hide();
}

AlarmHostForm::~AlarmHostForm()
{
    // Deleting a child removes it from its parent first, so the later teardown of the tab widget
    // does not delete these forms again.
    delete m_pGroupForm;
    delete m_pChnForm;
    delete ui;
}

void AlarmHostForm::RefreshPage()
{
    // clear removes the tabs but does not delete the pages, so the same two forms are added again
    // below.
    ui->tabWidget->clear();
    CServiceManager* svc = CServiceManager::GetInstance();
    const bool partitions = svc->SessionQueryUserPermission(14) == 1;
    const bool zones = svc->SessionQueryUserPermission(15) == 1;
    m_pGroupForm->setVisible(partitions);
    if (partitions)
        ui->tabWidget->addTab(m_pGroupForm, tr("Partition"));
    m_pChnForm->setVisible(zones);
    if (zones)
        ui->tabWidget->addTab(m_pChnForm, tr("Zone"));
    // Selects the first tab added; with no tab added there is nothing to select.
    ui->tabWidget->setCurrentIndex(0);
}
