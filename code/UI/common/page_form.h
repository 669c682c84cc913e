#pragma once
// Base of every module page of the main window: a cover-all WaitTaskWidget with the
// page contract (id, open flag, refresh, open, close, full-screen signal).
#include "wait_taskwidget.h"
#include <QMetaType>
#include <QWidget>

// Pages of the main window, 0 to 17; TAB_PAGE_NONE means no page yet.
enum TAB_PAGE_E : int
{
    TAB_PAGE_NONE = 18
};
Q_DECLARE_METATYPE(TAB_PAGE_E)

class PageForm : public WaitTaskWidget
{
    Q_OBJECT
public:
    explicit PageForm(QWidget* parent = nullptr);

    TAB_PAGE_E GetPageId() const { return static_cast<TAB_PAGE_E>(m_pageId); }
    void SetPageId(TAB_PAGE_E id) { m_pageId = id; }
    bool IsOpen() const { return m_open; }
    void SetOpen(bool open) { m_open = open; }

    // Re-applies the user's permissions and reloads what the page shows.
    virtual void RefreshPage() = 0;
    // The page's tab is being opened.
    virtual void OpenPage();
    // The page's tab was closed.
    virtual void ClosePage();

signals:
    void sig_full_screen(TAB_PAGE_E page, bool fullScreen);

private:
    int m_pageId = TAB_PAGE_NONE;
    bool m_open = false;
};
