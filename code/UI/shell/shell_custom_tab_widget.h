#pragma once
// Module tab bar of a window: one tab per page living in the window's page stack, an
// overflow menu for the tabs that do not fit, reordering and dragging pages out.
#include "page_form.h"
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class MainTabButton;
class TabCtrlWidget;
class QAction;
class QActionGroup;
class QHBoxLayout;
class QMenu;
class QPushButton;
class QStackedLayout;

class CCustomTabWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageCount = 18;

    explicit CCustomTabWidget(QWidget* parent = nullptr);
    ~CCustomTabWidget() override;

    // The window that owns every page; pages taken out of a stack are parented to it.
    static void SetMainWindow(QWidget* mainWindow);

    void SetPageStack(QStackedLayout* stack);
    // Makes a page that is not made yet (null in pages) when its tab is first opened.
    using PageMaker = std::function<QWidget*(int id)>;
    void SetPages(QWidget* pages[kPageCount], bool homeFirst, PageMaker maker = {});
    void InitMenuGroup();
    void AddPage(TAB_PAGE_E id, QWidget* page);
    bool ShowTab(TAB_PAGE_E id, bool append, bool bringToFront);
    bool AddAndShowTab(TAB_PAGE_E id, bool append, bool bringToFront);
    void ShowRestoredTab(TAB_PAGE_E id);
    void CloseTab(TAB_PAGE_E id, bool notifyPage);
    void ReleasePages();
    QList<int> GetTabIds() const;
    TAB_PAGE_E GetCurrentTab() const { return m_current; }
    void AdjustTabs();
    void RemoveTabButton(MainTabButton* tab);
    void InsertTabButton(int index, MainTabButton* tab);
    void AppendTabButton(MainTabButton* tab);

    MainTabButton* GetTabButton(int id) const;
    const QList<MainTabButton*>& VisibleTabs() const { return m_visible; }
    const QList<MainTabButton*>& OverflowTabs() const { return m_overflow; }
    QMenu* OverflowMenu() const { return m_menu; }
    QAction* MenuAction(int id) const;
    TabCtrlWidget* Bar() const { return m_bar; }

public slots:
    void on_tabbar_clicked(TAB_PAGE_E nBtnId);
    void on_tabbar_closeClicked(TAB_PAGE_E nBtnId);
    void OnDragStart(TAB_PAGE_E nBtnId);
    void OnDropEvent(TAB_PAGE_E nBtnId);
    void OnMoveHorizonal(int x);
    void ReFreshMenu();
    void OnTriggeredAction(QAction* action);

signals:
    void dragTab_out(TAB_PAGE_E nTabId);
    void shut_down_aux();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    PageForm* PageOf(int id) const;
    QWidget* PageWidget(int id) const;
    void TakeOutOfStack(int id, bool notifyPage);

    TabCtrlWidget* m_bar = nullptr;
    QHBoxLayout* m_tabLayout = nullptr;
    QPushButton* m_overflowBtn = nullptr;
    QMenu* m_menu = nullptr;
    TAB_PAGE_E m_current = static_cast<TAB_PAGE_E>(0);
    MainTabButton* m_tabs[kPageCount] = {};
    mutable QPointer<QWidget> m_pages[kPageCount];
    PageMaker m_maker;
    QAction* m_actions[kPageCount] = {};
    QActionGroup* m_group = nullptr;
    QList<MainTabButton*> m_visible;
    QList<MainTabButton*> m_overflow;
    bool m_homeFirst = true;
    int m_width = 0;
    QStackedLayout* m_stack = nullptr;
};
