/*
 * Builds the access-control page as one tab widget holding three sub-forms, and rebuilds the tabs
 * from the user's current permissions on every open or refresh. The sub-forms are created once, in
 * the constructor, and live as long as the page. RefreshPage only detaches them and adds them
 * back, so their state carries over between visits, except that the records and personnel forms
 * get ResetForm each time they are added.
 */
#include "accessctrl_form.h"
#include "CServiceManager.h"
#include "accessctrl_chnform.h"
#include "accessctrl_peopleform.h"
#include "accessctrl_rcdform.h"
#include <QCoreApplication>
#include <QTabWidget>
#include <QVBoxLayout>

AccessCtrlForm::AccessCtrlForm(QWidget* parent) : PageForm(parent), ui(new AccessCtrlFormUi)
{
    setObjectName(QStringLiteral("AccessCtrlForm"));
    resize(400, 300);
    setWindowTitle(QString());
    ui->verticalLayout = new QVBoxLayout(this);
    ui->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui->verticalLayout->setContentsMargins(5, 5, 5, 5);
    ui->tabWidget = new QTabWidget(this);
    ui->tabWidget->setObjectName(QStringLiteral("tabWidget"));
    ui->verticalLayout->addWidget(ui->tabWidget);

    rcdForm = new AccessCtrlRcdForm(ui->tabWidget);
    chnForm = new AccessCtrlChnForm(ui->tabWidget);
    personForm = new AccessCtrlPersonForm(ui->tabWidget);
    // Each form is already a child of the tab widget before any tab holds it, so it is hidden here
    // to keep it from being drawn inside the tab widget until RefreshPage adds it.
    for (QWidget* w : std::initializer_list<QWidget*>{rcdForm, chnForm, personForm})
        w->hide();
}

AccessCtrlForm::~AccessCtrlForm()
{
    delete rcdForm;
    delete chnForm;
    delete personForm;
    delete ui;
}

void AccessCtrlForm::OpenPage()
{
    RefreshPage();
}

void AccessCtrlForm::RefreshPage()
{
    QTabWidget* tabs = ui->tabWidget;
    // removeTab detaches a page without deleting it, which lets the same form objects be added
    // again below.
    while (tabs->count() > 0)
        tabs->removeTab(0);
    CServiceManager* svc = CServiceManager::GetInstance();
    const bool records = svc->SessionQueryUserPermission(16) != 0;
    const bool doors = svc->SessionQueryUserPermission(17) != 0;
    const bool persons = svc->SessionQueryUserPermission(18) != 0;
    // The order of the addTab calls sets the tab order: Manual Control, then Entry/Exit Records,
    // then Personnel Management.
    if (doors) {
        chnForm->show();
        tabs->addTab(chnForm, QCoreApplication::translate("AccessCtrlForm", "Manual Control"));
    } else {
        chnForm->hide();
    }
    if (records) {
        rcdForm->show();
        tabs->addTab(rcdForm, QCoreApplication::translate("AccessCtrlForm", "Entry/Exit Records"));
        rcdForm->ResetForm();
    } else {
        rcdForm->hide();
    }
    if (persons) {
        personForm->show();
        tabs->addTab(personForm, QCoreApplication::translate("AccessCtrlForm", "Personnel Management"));
        personForm->ResetForm();
    } else {
        personForm->hide();
    }
    // Index 0 is whichever permitted tab was added first; for example, without the door permission
    // it is Entry/Exit Records.
    tabs->setCurrentIndex(0);
}
