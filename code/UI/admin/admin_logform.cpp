#include "admin_logform.h"

LogForm::LogForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("LogForm"));
}

void LogForm::RefreshPage()
{
}
