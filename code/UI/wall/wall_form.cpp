#include "wall_form.h"

WallForm::WallForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("WallForm"));
}

void WallForm::RefreshPage()
{
}
