#pragma once
// Live view page; its pane grid is named by the screen number towards the service.
#include "page_form.h"
#include "svc_types.h"
#include "svc_rec_view.h"
#include <list>

class LiveForm : public PageForm
{
    Q_OBJECT
public:
    explicit LiveForm(int screen, QWidget* parent = nullptr);
    void RefreshPage() override;
    int Screen() const { return m_screen; }
    void RecoverHistory(std::list<CHN_ID>& history) { emit recover_history(history); }
    // Fills the record with the grid's layout and the resource of every pane.
    void GetCurrentView(CViewBean& view);

public slots:
    // Remembers the view's id and plays it in the page's grid.
    void OnPlayView(CViewBean& view);

signals:
    void recover_history(std::list<CHN_ID>& history);

private:
    int m_screen = 0;
    CViewBean m_view;   // stand-in until the page has its grid
};
