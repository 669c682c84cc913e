#include "recplan_form.h"

RecPlanForm::RecPlanForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("RecPlanForm"));
}

void RecPlanForm::RefreshPage()
{
}
