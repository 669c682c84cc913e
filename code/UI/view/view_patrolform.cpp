#include "view_patrolform.h"

PatrolForm::PatrolForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("PatrolForm"));
}

void PatrolForm::RefreshPage()
{
}
