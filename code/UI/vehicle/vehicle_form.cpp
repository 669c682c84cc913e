/*
 * Builds the vehicle page: a tab widget holding the live view, passing records, monitoring tasks
 * and alarm records. Each tab appears only when the session grants its permission. The file also
 * turns the numeric codes in vehicle records and tasks into translated texts, which the other
 * vehicle views and the export use. The four sub-pages are created once, hidden, and deleted by
 * this form. RefreshPage queries the permissions again, rebuilds the tabs and resets each
 * permitted page, and ClosePage stops the live view.
 */
#include "vehicle_form.h"
#include "CServiceManager.h"
#include "vehicle_configform.h"
#include "vehicle_liveform.h"
#include "vehicle_recordalarm.h"
#include "vehicle_recordpassing.h"
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Permission ids passed to SessionQueryUserPermission; a nonzero answer grants the matching tab.
constexpr int kPermLive = 24;
constexpr int kPermPassing = 25;
constexpr int kPermConfig = 26;
constexpr int kPermAlarm = 27;

// Shared by plate and vehicle colours: codes 0 to 12 have names. For example, 4 gives Blue, while
// 13 or -1 give Other.
QString ColorText(int code)
{
    switch (code) {
    case 0: return VehicleForm::tr("Black");
    case 1: return VehicleForm::tr("White");
    case 2: return VehicleForm::tr("Gray");
    case 3: return VehicleForm::tr("Red");
    case 4: return VehicleForm::tr("Blue");
    case 5: return VehicleForm::tr("Yellow");
    case 6: return VehicleForm::tr("Orange");
    case 7: return VehicleForm::tr("Brown");
    case 8: return VehicleForm::tr("Green");
    case 9: return VehicleForm::tr("Purple");
    case 10: return VehicleForm::tr("Cyan");
    case 11: return VehicleForm::tr("Pink");
    case 12: return VehicleForm::tr("Transparent");
    default: return VehicleForm::tr("Other");
    }
}
} // namespace

QString VehicleForm::GetPlateColorText(int code)
{
    return ColorText(code);
}

QString VehicleForm::GetVehicleColorText(int code)
{
    return ColorText(code);
}

// Codes with no case, such as 4, 5, 10, 11 and 22, read Other, like out-of-range codes do.
QString VehicleForm::GetPlateTypeText(int code)
{
    switch (code) {
    case 0: return tr("Large Vehicle");
    case 1: return tr("Small Vehicle");
    case 2: return tr("Embassy Vehicle");
    case 3: return tr("Consulate Vehicle");
    case 6: return tr("Common Motorcycle");
    case 7: return tr("Light Motorcycle");
    case 8: return tr("Embassy Motorcycle");
    case 9: return tr("Consulate Motorcycle");
    case 12: return tr("Low Speed Vehicle");
    case 13: return tr("Tractor");
    case 14: return tr("Trailer");
    case 15: return tr("Coach Vehicle");
    case 16: return tr("Coach Motorcycle");
    case 17: return tr("Temporary Entry Vehicle");
    case 18: return tr("Temporary Entry Motorcycle");
    case 19: return tr("Temporary Vehicle");
    case 20: return tr("Police Vehicle");
    case 21: return tr("Police Motorcycle");
    case 23: return tr("Border Crossing Vehicle (Hong Kong)");
    case 24: return tr("Border Crossing Vehicle (Macau)");
    case 25: return tr("Armed Police");
    case 26: return tr("Military");
    default: return tr("Other");
    }
}

// Only codes 0 and 1 have names; every other code reads Other.
QString VehicleForm::GetVehicleTypeText(int code)
{
    switch (code) {
    case 0: return tr("Tricycle");
    case 1: return tr("Bus");
    default: return tr("Other");
    }
}

// Unknown causes give an empty string, unlike the colour and type lookups, which give Other.
QString VehicleForm::GetAlarmCauseText(int code)
{
    switch (code) {
    case 0: return tr("Robbed Vehicle");
    case 1: return tr("Stolen Vehicle");
    case 2: return tr("Suspect Vehicle");
    case 3: return tr("Traffic Violation");
    case 4: return tr("Emergency Control");
    case 5: return tr("ALL");
    default: return QString();
    }
}

// An unknown unit gives an empty string, so the speed shows as the bare number.
QString VehicleForm::GetSpeedUnitText(int code)
{
    switch (code) {
    case 0: return tr("km/h");
    case 1: return tr("mph");
    default: return QString();
    }
}

// The number comes first, then the unit, with no space: speed 80 with unit 1 gives 80 followed by
// the mph text.
QString VehicleForm::GetSpeedText(unsigned int speed, int unitCode)
{
    return QStringLiteral("%1%2").arg(speed).arg(GetSpeedUnitText(unitCode));
}

void Ui::VehicleForm::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("VehicleForm"));
    page->resize(400, 300);
    page->setMaximumSize(16777212, 16777215);
    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(5, 5, 5, 5);
    tabWidget = new QTabWidget(page);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setMinimumSize(0, 0);
    verticalLayout->addWidget(tabWidget);
    retranslateUi(page);
    // Index -1 means no current tab until RefreshPage adds some.
    tabWidget->setCurrentIndex(-1);
    QMetaObject::connectSlotsByName(page);
}

void Ui::VehicleForm::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QString());
}

// The sub-pages are children of the tab widget but get no tab until RefreshPage.
VehicleForm::VehicleForm(QWidget* parent) : PageForm(parent), ui(new Ui::VehicleForm)
{
    ui->setupUi(this);
    liveForm = new VehicleLiveForm(ui->tabWidget);
    passingForm = new VehicleRecordPassing(ui->tabWidget);
    configForm = new VehicleConfigForm(ui->tabWidget);
    alarmForm = new VehicleRecordAlarm(ui->tabWidget);
    // No tab until the first refresh.
    for (QWidget* page : {static_cast<QWidget*>(liveForm), static_cast<QWidget*>(passingForm),
                          static_cast<QWidget*>(configForm), static_cast<QWidget*>(alarmForm)})
        page->hide();
}

// The sub-pages are deleted before ui. Deleting a child widget detaches it from its parent, so the
// tab widget does not delete them again when the page frees it later.
VehicleForm::~VehicleForm()
{
    delete liveForm;
    liveForm = nullptr;
    delete passingForm;
    passingForm = nullptr;
    delete configForm;
    configForm = nullptr;
    delete alarmForm;
    alarmForm = nullptr;
    delete ui;
}

// Clearing the tabs first gives a fixed order on each refresh: live, passing, monitoring, alarm,
// each only if permitted.
void VehicleForm::RefreshPage()
{
    QTabWidget* tabs = ui->tabWidget;
    // removeTab only takes the page out of the tab bar; the page widget itself is kept.
    while (tabs->count() > 0)
        tabs->removeTab(0);
    CServiceManager* svc = CServiceManager::GetInstance();
    const bool live = svc->SessionQueryUserPermission(kPermLive) != 0;
    const bool passing = svc->SessionQueryUserPermission(kPermPassing) != 0;
    const bool config = svc->SessionQueryUserPermission(kPermConfig) != 0;
    const bool alarm = svc->SessionQueryUserPermission(kPermAlarm) != 0;

    // A permitted page is shown and reset before it is added, so its data reloads on every
    // refresh. A refused page is hidden, because it remains a child of the tab widget even without
    // a tab.
    if (live) {
        liveForm->show();
        liveForm->ResetForm();
        tabs->addTab(liveForm, tr("Realtime Monitoring"));
    } else {
        liveForm->hide();
    }
    if (passing) {
        passingForm->show();
        passingForm->ResetForm();
        tabs->addTab(passingForm, tr("Pass-Thru Records"));
    } else {
        passingForm->hide();
    }
    if (config) {
        configForm->show();
        configForm->ResetForm();
        tabs->addTab(configForm, tr("Vehicle Monitoring"));
    } else {
        configForm->hide();
    }
    if (alarm) {
        alarmForm->show();
        alarmForm->ResetForm();
        tabs->addTab(alarmForm, tr("Alarm Records"));
    } else {
        alarmForm->hide();
    }
    // Selects the first permitted page; with no tabs there is nothing to select.
    tabs->setCurrentIndex(0);
}

// Only the live view is stopped; the record and task pages are left as they are.
void VehicleForm::ClosePage()
{
    liveForm->StopAll();
}
