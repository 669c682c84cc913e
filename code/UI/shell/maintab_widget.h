#pragma once
// Module tab bar of a window: one tab per open page, the pages in the window's page stack.
#include "page_form.h"
#include <QVector>
#include <QWidget>

class QStackedLayout;
class QTabBar;

class CCustomTabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CCustomTabWidget(QWidget* parent = nullptr);

    void SetPageStack(QStackedLayout* stack) { m_stack = stack; }
    void SetPages(const QVector<PageForm*>& pages, bool mainWindow);
    void InitMenuGroup() {}
    void AddPage(int id);
    bool ShowTab(int id, bool append, bool bringToFront);
    void AddAndShowTab(int id, bool append, bool bringToFront);
    void CloseTab(int id, bool notifyPage);
    QList<int> GetTabIds() const;
    int CurrentId() const;
    QTabBar* TabBar() const { return m_bar; }
    // Title of a page's tab.
    static QString PageName(int id);

signals:
    void dragTab_out(TAB_PAGE_E page);

private:
    void OnCloseRequested(int index);
    void OnCurrentChanged(int index);

    QTabBar* m_bar = nullptr;
    QStackedLayout* m_stack = nullptr;
    QVector<PageForm*> m_pages;
    bool m_main = false;
};
