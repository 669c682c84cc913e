// Texts of the vehicle record codes, including the codes without a text of their own.
#include "vehicle_form.h"
#include "vehicle_test_util.h"

class TestVehicleTexts : public QObject
{
    Q_OBJECT
private slots:
    // Each row names a lookup, a code and the expected text. The codes cover both sides of each
    // table: negative codes, codes past the end and codes between named ones. Example: plateType
    // 4, 5, 10, 11, 22 and 27 expect "Other", while 3, 12, 23 and 26 have texts of their own.
    // Cause and unit codes outside their tables expect an empty string rather than "Other".
    void texts_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // A local table of C strings keeps the rows short; each field becomes a QString through
        // fromLatin1 when the row is added.
        const struct
        {
            const char* function;
            int code;
            const char* text;
        } rows[] = {
            {"plateColor", 0, "Black"},          {"plateColor", 12, "Transparent"},
            {"plateColor", 13, "Other"},         {"plateColor", 99, "Other"},
            {"plateColor", -1, "Other"},         {"vehicleColor", 13, "Other"},
            {"vehicleColor", 7, "Brown"},        {"plateType", 3, "Consulate Vehicle"},
            {"plateType", 4, "Other"},           {"plateType", 5, "Other"},
            {"plateType", 10, "Other"},          {"plateType", 11, "Other"},
            {"plateType", 12, "Low Speed Vehicle"}, {"plateType", 22, "Other"},
            {"plateType", 23, "Border Crossing Vehicle (Hong Kong)"},
            {"plateType", 26, "Military"},       {"plateType", 27, "Other"},
            {"plateType", -5, "Other"},          {"vehicleType", 0, "Tricycle"},
            {"vehicleType", 1, "Bus"},           {"vehicleType", 2, "Other"},
            {"vehicleType", 999, "Other"},       {"cause", 0, "Robbed Vehicle"},
            {"cause", 4, "Emergency Control"},   {"cause", 5, "ALL"},
            {"cause", 6, ""},                    {"cause", -1, ""},
            {"cause", 65535, ""},                {"unit", 0, "km/h"},
            {"unit", 1, "mph"},                  {"unit", 2, ""},
        };
        // Rows are named "function code", as in "plateType 23"; no pair repeats, so every row name
        // is distinct.
        for (const auto& r : rows)
            QTest::addRow("%s %d", r.function, r.code) << QString::fromLatin1(r.function) << r.code << QString::fromLatin1(r.text);
    }
    void texts()
    {
        QFETCH(QString, function);
        QFETCH(int, code);
        QFETCH(QString, text);
        QString got;
        // Dispatch is on the function column, and any name not listed falls to the last branch,
        // which is where the "cause" rows land.
        if (function == "plateColor")
            got = VehicleForm::GetPlateColorText(code);
        else if (function == "vehicleColor")
            got = VehicleForm::GetVehicleColorText(code);
        else if (function == "plateType")
            got = VehicleForm::GetPlateTypeText(code);
        else if (function == "vehicleType")
            got = VehicleForm::GetVehicleTypeText(code);
        else if (function == "unit")
            got = VehicleForm::GetSpeedUnitText(code);
        else {
            // A cause row checks two lookups: GetCauseText must agree with GetAlarmCauseText for
            // the same code before the shared result is compared with the expected text.
            got = VehicleForm::GetAlarmCauseText(code);
            QCOMPARE(VehicleForm::GetCauseText(code), got);
        }
        QCOMPARE(got, text);
    }
};

QV_TEST_CLASS(TestVehicleTexts)
#include "tst_vehicle_texts.moc"
