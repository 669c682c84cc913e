#pragma once
// Playback page.
#include "page_form.h"
#include "svc_types.h"
#include <list>

class PlayBackForm : public PageForm
{
    Q_OBJECT
public:
    explicit PlayBackForm(int screen, QWidget* parent = nullptr);
    void RefreshPage() override;
    int Screen() const { return m_screen; }

private:
    int m_screen = 1;
};
