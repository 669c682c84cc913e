#include "admin_userform.h"

UserForm::UserForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("UserForm"));
}

void UserForm::RefreshPage()
{
}
