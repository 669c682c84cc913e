#pragma once
// The vehicle module page: one tab widget with the live monitoring, passing records, watch-list
// tasks and alarm records, each shown to users holding its permission. It also carries the
// texts of the vehicle record codes, shared by every vehicle page and by the export threads
// (they keep no state).
#include <QString>
#include "page_form.h"

class QTabWidget;
class QVBoxLayout;
class VehicleConfigForm;
class VehicleLiveForm;
class VehicleRecordAlarm;
class VehicleRecordPassing;

namespace Ui {
struct VehicleForm
{
    QVBoxLayout* verticalLayout = nullptr;
    QTabWidget* tabWidget = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};
} // namespace Ui

class VehicleForm : public PageForm
{
    Q_OBJECT
public:
    explicit VehicleForm(QWidget* parent = nullptr);
    ~VehicleForm() override;

    // Tabs again from the user's permissions; every shown sub-page is reset.
    void RefreshPage() override;
    // Ends the live monitoring; the record pages keep their results.
    void ClosePage() override;

    Ui::VehicleForm* Form() const { return ui; }
    VehicleLiveForm* LiveForm() const { return liveForm; }
    VehicleRecordPassing* PassingForm() const { return passingForm; }
    VehicleConfigForm* ConfigForm() const { return configForm; }
    VehicleRecordAlarm* AlarmForm() const { return alarmForm; }

    static QString GetPlateColorText(int code);
    static QString GetPlateTypeText(int code);
    static QString GetVehicleColorText(int code);
    static QString GetVehicleTypeText(int code);
    // 0-4 the watch-list causes, 5 "ALL", any other code the empty text.
    static QString GetAlarmCauseText(int code);
    static QString GetCauseText(int code) { return GetAlarmCauseText(code); }
    static QString GetSpeedUnitText(int code);
    // The speed followed directly by its unit text ("60km/h").
    static QString GetSpeedText(unsigned int speed, int unitCode);

private:
    Ui::VehicleForm* ui = nullptr;
    VehicleLiveForm* liveForm = nullptr;
    VehicleRecordPassing* passingForm = nullptr;
    VehicleConfigForm* configForm = nullptr;
    VehicleRecordAlarm* alarmForm = nullptr;
};
