#include "audio_form.h"

AudioForm::AudioForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("AudioForm"));
}

void AudioForm::RefreshPage()
{
}
