#include "alarmrecord_form.h"
#include "common_log.h"
#include <QHash>

AlarmRecordForm::AlarmRecordForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("AlarmRecordForm"));
}

void AlarmRecordForm::RefreshPage()
{
}

const QString& AlarmRecordForm::GetAlarmTypeText(ALARM_TYPE_E type, long long subType)
{
    Q_UNUSED(subType);
    static QString text;
    static const QHash<int, const char*> texts = {
        {1, QT_TR_NOOP("Disk Offline")},
        {9, QT_TR_NOOP("Disk Abnormal")},
        {11, QT_TR_NOOP("Array Back to Normal")},
        {12, QT_TR_NOOP("Array Damaged")},
        {14, QT_TR_NOOP("Array Degraded")},
        {16, QT_TR_NOOP("Disk Online")},
        {18, QT_TR_NOOP("Device Online")},
        {19, QT_TR_NOOP("Device Offline")},
        {22, QT_TR_NOOP("High Temperature")},
        {23, QT_TR_NOOP("Low Temperature")},
        {24, QT_TR_NOOP("Temperature Alarm Cleared")},
        {300, QT_TR_NOOP("Illegal Access")},
        {301, QT_TR_NOOP("Network Disconnection")},
        {302, QT_TR_NOOP("Network Disconnection Cleared")},
        {303, QT_TR_NOOP("IP Conflict")},
        {501, QT_TR_NOOP("Motion Detection Started")},
        {502, QT_TR_NOOP("Motion Detection Ended")},
        {503, QT_TR_NOOP("Tampering Detection Started")},
        {504, QT_TR_NOOP("Tampering Detection Ended")},
        {505, QT_TR_NOOP("Video Lost Started")},
        {506, QT_TR_NOOP("Video Lost Ended")},
        {507, QT_TR_NOOP("IPC Online")},
        {508, QT_TR_NOOP("IPC Offline")},
        {601, QT_TR_NOOP("Alarm Input Started")},
        {602, QT_TR_NOOP("Alarm Input Ended")},
        {701, QT_TR_NOOP("Alarm Control Panel")},
        {801, QT_TR_NOOP("Door Access Control")},
        {901, QT_TR_NOOP("Audio Detection Started")},
        {902, QT_TR_NOOP("Audio Detection Ended")},
        {903, QT_TR_NOOP("Face Detection")},
        {904, QT_TR_NOOP("Intrusion Detection")},
        {905, QT_TR_NOOP("Cross Line Detection")},
        {906, QT_TR_NOOP("Defocus Detection Started")},
        {907, QT_TR_NOOP("Defocus Detection Ended")},
        {908, QT_TR_NOOP("Scene Change Detection")},
        {909, QT_TR_NOOP("Face Recognition Blacklist")},
        {910, QT_TR_NOOP("Face Recognition Blacklist Cleared")},
        {911, QT_TR_NOOP("Face Recognition Whitelist")},
        {912, QT_TR_NOOP("Face Recognition Whitelist Cleared")},
        {913, QT_TR_NOOP("People Gathering")},
        {914, QT_TR_NOOP("Object Left Behind")},
        {915, QT_TR_NOOP("Auto Tracking")},
        {916, QT_TR_NOOP("Auto Tracking Alarm Cleared")},
        {917, QT_TR_NOOP("Loitering Detection")},
        {918, QT_TR_NOOP("Vehicle Recognition Blacklist")},
        {919, QT_TR_NOOP("Vehicle Recognition Blacklist Cleared")},
        {920, QT_TR_NOOP("Enter Area")},
        {921, QT_TR_NOOP("Leave Area")},
        {922, QT_TR_NOOP("Object Removed")},
        {1200, QT_TR_NOOP("Manual Alarm")},
    };
    const char* source = texts.value(static_cast<int>(type), nullptr);
    if (!source) {
        QV_LOG(4, QStringLiteral("Invalid alarm type [%1]").arg(static_cast<int>(type)));
        text.clear();
        return text;
    }
    text = tr(source);
    return text;
}
