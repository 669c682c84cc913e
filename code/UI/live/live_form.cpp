#include "live_form.h"

LiveForm::LiveForm(int screen, QWidget* parent) : PageForm(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("LiveForm"));
}

void LiveForm::RefreshPage()
{
}
