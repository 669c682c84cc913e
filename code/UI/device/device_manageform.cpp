#include "device_manageform.h"

DevManageForm::DevManageForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("DevManageForm"));
}

void DevManageForm::RefreshPage()
{
}
