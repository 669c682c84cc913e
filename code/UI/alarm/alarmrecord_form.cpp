#include "alarmrecord_form.h"

AlarmRecordForm::AlarmRecordForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("AlarmRecordForm"));
}

void AlarmRecordForm::RefreshPage()
{
}
