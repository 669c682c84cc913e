#include "passenger_form.h"

PassengerForm::PassengerForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("PassengerForm"));
}

void PassengerForm::RefreshPage()
{
}
