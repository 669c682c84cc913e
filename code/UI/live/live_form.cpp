#include "live_form.h"

LiveForm::LiveForm(int screen, QWidget* parent) : PageForm(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("LiveForm"));
}

void LiveForm::RefreshPage()
{
}

void LiveForm::GetCurrentView(CViewBean& view)
{
    view = m_view;
}

void LiveForm::OnPlayView(CViewBean& view)
{
    m_view = view;
}
