#include "playback_form.h"

PlayBackForm::PlayBackForm(int screen, QWidget* parent) : PageForm(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("PlayBackForm"));
}

void PlayBackForm::RefreshPage()
{
}
