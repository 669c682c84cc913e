#include "view_configform.h"

ViewConfigForm::ViewConfigForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("ViewConfigForm"));
}

void ViewConfigForm::RefreshPage()
{
}
