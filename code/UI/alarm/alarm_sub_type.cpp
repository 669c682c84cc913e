#include "alarm_sub_type.h"

AlarmSubType::AlarmSubType(QWidget* parent)
    : DialogEx(parent)
{
    setObjectName(QStringLiteral("AlarmSubType"));
    setWindowTitle(tr("Alarm Sub Type"));
}
