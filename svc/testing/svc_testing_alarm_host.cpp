/*
 * Test hooks for alarm-host commands and bulk alarm rows: the row failures reach svc::alarmhost as
 * a std::map, and StoreAlarms writes copies straight to the alarm store.
 */
#include "svc_testing_alarm_host.h"
#include "svc_alarm_host.h"
#include "svc_alarm_store.h"
#include "svc_store.h"
#include <QDateTime>

namespace SvcTesting {

void FailNextAlarmCommandRows(const QMap<long long, int>& rows)
{
    svc::alarmhost::failNextRows(rows.toStdMap());
}

int StoreAlarms(const CAlarmBean& like, int count)
{
    const char* format = "yyyy-MM-dd HH:mm:ss";
    const QDateTime first = QDateTime::fromString(QString::fromStdString(like.alarmTime), QLatin1String(format));
    int stored = 0;
    svc::Store::transaction([&]() {
        for (int i = 0; i < count; ++i) {
            CAlarmBean a = like;
            // Copy i is set i seconds before the given time, so with count 3 the copies are at t,
            // t-1 s and t-2 s.
            a.alarmTime = first.addSecs(-i).toString(QLatin1String(format)).toStdString();
            // A failed store ends the loop and the lambda returns false; the count returned is the
            // number of copies stored before the failure.
            if (!svc::alarm::storeAlarm(a))
                return false;
            ++stored;
        }
        return true;
    });
    return stored;
}

} // namespace SvcTesting
