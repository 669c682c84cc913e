#include "alarm_record_linkaction.h"

AlarmRecordLinkAction::AlarmRecordLinkAction(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AlarmRecordLinkAction"));
}
