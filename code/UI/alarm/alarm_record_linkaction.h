#pragma once
// Alarm picture panel beside the alarm tables: takes picture requests and answers whether an
// alarm has pictures. The tables link their signals to these.
#include "svc_rec_alarm.h"
#include "svc_types.h"
#include <QWidget>

class AlarmRecordLinkAction : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmRecordLinkAction(QWidget* parent = nullptr);

signals:
    // Pictures of the alarm of this source, time and type are asked for.
    void openPictureSignal(int source, N_TIME_T time, ALARM_TYPE_E type);
    // Whether that alarm has pictures.
    void openPictureResultSignal(int source, N_TIME_T time, ALARM_TYPE_E type, bool hasPicture);
    // Clears the panel.
    void ResetCtrlSignal();
};
