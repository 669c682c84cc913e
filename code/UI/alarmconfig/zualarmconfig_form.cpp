#include "zualarmconfig_form.h"

ZuAlarmConfigForm::ZuAlarmConfigForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("ZuAlarmConfigForm"));
}

void ZuAlarmConfigForm::RefreshPage()
{
}
