#pragma once
// The vehicle module page; for now the texts of the vehicle record codes, shared by every
// vehicle page and by the export threads (they keep no state).
#include <QCoreApplication>
#include <QString>

class VehicleForm
{
    Q_DECLARE_TR_FUNCTIONS(VehicleForm)
public:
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
};
