/*
 * Keeps a bar of tab buttons, one per page id below kPageCount, in step with a QStackedLayout of
 * pages. ShowTab selects a page by its PageForm id and places that page's button. AdjustTabs moves
 * buttons between m_visible, which the bar's layout mirrors, and m_overflow, which the drop-down
 * menu mirrors, until they fit the width. SetPageStack must run before any tab can show, and pages
 * may be made lazily through the maker given to SetPages. Closing or dragging a tab takes its page
 * out of the stack and reparents it to the window given to SetMainWindow.
 */
#include "shell_custom_tab_widget.h"
#include "common_log.h"
#include "shell_drag_runner.h"
#include "shell_main_tab_button.h"
#include "shell_module_btn.h"
#include "shell_tabctrl_widget.h"
#include <QAction>
#include <QActionGroup>
#include <QDrag>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyleOption>
#include <QPaintEvent>
#include <QResizeEvent>

namespace {
// A QPointer clears itself when the window is destroyed, so pages taken out of a stack after that
// are given a null parent.
QPointer<QWidget>& mainWindow()
{
    static QPointer<QWidget> w;
    return w;
}
} // namespace

void CCustomTabWidget::SetMainWindow(QWidget* w)
{
    mainWindow() = w;
}

CCustomTabWidget::CCustomTabWidget(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    m_bar = new TabCtrlWidget(this);
    // The tab layout ends in a stretch and holds only tab buttons before it, so an index into
    // m_visible is also the button's index in the layout.
    m_tabLayout = new QHBoxLayout(m_bar);
    m_tabLayout->setSpacing(0);
    m_tabLayout->setContentsMargins(0, 0, 0, 0);
    m_tabLayout->addStretch();
    row->addWidget(m_bar);
    // Stays hidden until AdjustTabs pushes a tab out, and AdjustTabs hides it again once the
    // overflow is empty.
    m_overflowBtn = new QPushButton(this);
    m_overflowBtn->setObjectName("MainCustomTabAdd");
    m_overflowBtn->setFocusPolicy(Qt::NoFocus);
    m_overflowBtn->hide();
    row->addWidget(m_overflowBtn);
    m_menu = new QMenu(this);
    m_overflowBtn->setMenu(m_menu);
    connect(m_bar, &TabCtrlWidget::drop_enter, this, &CCustomTabWidget::OnDropEvent);
    // Only the width before the first show; resizeEvent keeps m_width current for AdjustTabs.
    m_width = width();
}

CCustomTabWidget::~CCustomTabWidget()
{
    for (MainTabButton*& tab : m_tabs) {
        delete tab;
        tab = nullptr;
    }
    m_visible.clear();
    m_overflow.clear();
    delete m_bar;
    m_bar = nullptr;
    delete m_menu;
    m_menu = nullptr;
}

void CCustomTabWidget::SetPageStack(QStackedLayout* stack)
{
    m_stack = stack;
}

// Pages are copied on every call, but a button and menu action are made only for ids that have a
// page or a maker, and only once per id. New buttons start hidden and in neither list; the direct
// connections run each slot inside the button's emit.
void CCustomTabWidget::SetPages(QWidget* pages[kPageCount], bool homeFirst, PageMaker maker)
{
    m_homeFirst = homeFirst;
    m_maker = std::move(maker);
    for (int id = 0; id < kPageCount; ++id) {
        m_pages[id] = pages[id];
        if ((!pages[id] && !m_maker) || m_tabs[id])
            continue;
        const auto page = static_cast<TAB_PAGE_E>(id);
        m_actions[id] = new QAction(ModuleBtn::GetPageName(page), this);
        auto* tab = new MainTabButton(page, this);
        m_tabs[id] = tab;
        tab->hide();
        connect(tab, &MainTabButton::clicked, this, &CCustomTabWidget::on_tabbar_clicked, Qt::DirectConnection);
        connect(tab, &MainTabButton::closeClicked, this, &CCustomTabWidget::on_tabbar_closeClicked,
                Qt::DirectConnection);
        connect(tab, &MainTabButton::drag_completed, this, &CCustomTabWidget::OnMoveHorizonal, Qt::DirectConnection);
        connect(tab, &MainTabButton::drag_start, this, &CCustomTabWidget::OnDragStart, Qt::DirectConnection);
    }
}

void CCustomTabWidget::InitMenuGroup()
{
    // Guards against building a second group and connecting triggered twice.
    if (m_group)
        return;
    m_group = new QActionGroup(this);
    for (QAction* a : m_actions)
        if (a)
            m_group->addAction(a);
    connect(m_group, &QActionGroup::triggered, this, &CCustomTabWidget::OnTriggeredAction);
}

MainTabButton* CCustomTabWidget::GetTabButton(int id) const
{
    return (id >= 0 && id < kPageCount) ? m_tabs[id] : nullptr;
}

QAction* CCustomTabWidget::MenuAction(int id) const
{
    return (id >= 0 && id < kPageCount) ? m_actions[id] : nullptr;
}

PageForm* CCustomTabWidget::PageOf(int id) const
{
    return qobject_cast<PageForm*>(PageWidget(id));
}

QWidget* CCustomTabWidget::PageWidget(int id) const
{
    // Makes the page through the maker on first use and caches it in the mutable QPointer array,
    // so a page that was deleted is made again on the next call.
    if (id < 0 || id >= kPageCount)
        return nullptr;
    if (!m_pages[id] && m_maker)
        m_pages[id] = m_maker(id);
    return m_pages[id];
}

void CCustomTabWidget::AddPage(TAB_PAGE_E id, QWidget* page)
{
    MainTabButton* tab = GetTabButton(id);
    // A tab already in the bar or the overflow is only shown and brought forward; its page is
    // assumed to be in the stack already.
    if (tab && (m_visible.contains(tab) || m_overflow.contains(tab))) {
        ShowTab(id, false, true);
        return;
    }
    if (!page || !m_stack)
        return;
    // Adds the page to the stack only once and marks it open; the tab itself appears only when
    // ShowTab runs.
    if (m_stack->indexOf(page) < 0)
        m_stack->addWidget(page);
    if (auto* form = qobject_cast<PageForm*>(page))
        form->SetOpen(true);
}

bool CCustomTabWidget::ShowTab(TAB_PAGE_E id, bool append, bool bringToFront)
{
    if (!m_stack)
        return false;
    // Finds the page by its PageForm id, not by pointer, and fails when no page in the stack has
    // that id.
    int index = -1;
    for (int i = 0; i < m_stack->count(); ++i) {
        auto* form = qobject_cast<PageForm*>(m_stack->widget(i));
        if (form && form->GetPageId() == id) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return false;
    m_stack->setCurrentIndex(index);
    m_current = id;

    MainTabButton* tab = GetTabButton(id);
    if (tab) {
        // With homeFirst, slot 0 is kept for tab 0: a non-appended tab 5 goes in at index 1, while
        // tab 0 goes in at index 0.
        const int front = m_homeFirst ? 1 : 0;
        // OpenPage runs only when the tab first enters the bar or the overflow, not when an open
        // tab is shown again.
        if (!m_visible.contains(tab) && !m_overflow.contains(tab)) {
            if (auto* form = qobject_cast<PageForm*>(m_stack->widget(index)))
                form->OpenPage();
            if (append) {
                // Once tabs have overflowed, an appended tab queues behind them so that AdjustTabs
                // brings tabs back in their order.
                if (m_overflow.isEmpty()) {
                    tab->show();
                    AppendTabButton(tab);
                } else {
                    m_overflow.append(tab);
                    tab->hide();
                }
            } else {
                tab->show();
                InsertTabButton((id == 0 || !m_homeFirst) ? 0 : front, tab);
            }
        } else if (m_overflow.contains(tab) && bringToFront) {
            m_overflow.removeAll(tab);
            tab->show();
            InsertTabButton(front, tab);
        }
    }
    // Inserting at the front can push the rightmost tab into the overflow here.
    AdjustTabs();
    ReFreshMenu();
    return true;
}

bool CCustomTabWidget::AddAndShowTab(TAB_PAGE_E id, bool append, bool bringToFront)
{
    if (id < 0 || id >= kPageCount)
        return false;
    AddPage(id, PageWidget(id));
    return ShowTab(id, append, bringToFront);
}

void CCustomTabWidget::ShowRestoredTab(TAB_PAGE_E id)
{
    if (id >= 0 && id < kPageCount)
        ShowTab(id, true, false);
}

void CCustomTabWidget::TakeOutOfStack(int id, bool notifyPage)
{
    if (!m_stack)
        return;
    // Walks backwards because removeWidget shifts the indices of the widgets after it.
    for (int i = m_stack->count() - 1; i >= 0; --i) {
        auto* form = qobject_cast<PageForm*>(m_stack->widget(i));
        if (!form || form->GetPageId() != id)
            continue;
        m_stack->removeWidget(form);
        form->hide();
        form->setParent(mainWindow());
        form->SetOpen(false);
        if (notifyPage)
            form->ClosePage();
    }
}

void CCustomTabWidget::CloseTab(TAB_PAGE_E id, bool notifyPage)
{
    MainTabButton* tab = GetTabButton(id);
    // A tab that is in neither list is not open, so there is nothing to close.
    if (!tab || (!m_visible.contains(tab) && !m_overflow.contains(tab)))
        return;
    tab->hide();
    if (m_visible.contains(tab))
        RemoveTabButton(tab);
    m_overflow.removeAll(tab);
    // The stack switches to page 0 before the closed page is removed; if no page with id 0 is in
    // the stack, ShowTab returns false and nothing switches.
    ShowTab(static_cast<TAB_PAGE_E>(0), false, true);
    // notifyPage false is the drag path, where the page leaves the stack without ClosePage.
    TakeOutOfStack(id, notifyPage);
    AdjustTabs();
    ReFreshMenu();
}

void CCustomTabWidget::ReleasePages()
{
    if (!m_stack)
        return;
    // Same backwards walk as TakeOutOfStack, but every PageForm is taken out and each one is
    // closed.
    for (int i = m_stack->count() - 1; i >= 0; --i) {
        auto* form = qobject_cast<PageForm*>(m_stack->widget(i));
        if (!form)
            continue;
        m_stack->removeWidget(form);
        form->hide();
        form->SetOpen(false);
        form->ClosePage();
        form->setParent(mainWindow());
    }
}

// Visible tabs come first in bar order, then overflowed tabs in menu order.
QList<int> CCustomTabWidget::GetTabIds() const
{
    QList<int> ids;
    for (MainTabButton* tab : m_visible)
        ids.append(tab->GetId());
    for (MainTabButton* tab : m_overflow)
        ids.append(tab->GetId());
    return ids;
}

void CCustomTabWidget::RemoveTabButton(MainTabButton* tab)
{
    m_visible.removeAll(tab);
    m_tabLayout->removeWidget(tab);
    tab->SetContainer(nullptr);
}

void CCustomTabWidget::InsertTabButton(int index, MainTabButton* tab)
{
    // An out-of-range index is clamped, for example index 7 with three visible tabs becomes 3,
    // which appends the tab.
    index = qBound(0, index, m_visible.size());
    m_visible.insert(index, tab);
    m_tabLayout->insertWidget(index, tab);
    tab->SetContainer(this);
}

void CCustomTabWidget::AppendTabButton(MainTabButton* tab)
{
    InsertTabButton(m_visible.size(), tab);
}

void CCustomTabWidget::AdjustTabs()
{
    // Loop form of the one-tab-per-step fitting: tabs leave from the right end and come
    // back last out, first in.
    for (;;) {
        for (MainTabButton* tab : m_visible) {
            tab->UpdateStyle();
            tab->setVisible(true);
        }
        int sum = 0;
        for (MainTabButton* tab : m_visible)
            sum += tab->width();
        const int room = m_width - 20;
        // Only one tab leaves per round, and the sum is measured again after UpdateStyle, because
        // widths can change.
        if (sum > room && !m_visible.isEmpty()) {
            MainTabButton* last = m_visible.last();
            last->hide();
            RemoveTabButton(last);
            // Prepending makes the tab that left last the first one to return.
            m_overflow.prepend(last);
            ReFreshMenu();
            m_overflowBtn->show();
            continue;
        }
        if (m_overflow.isEmpty()) {
            m_overflowBtn->hide();
            break;
        }
        MainTabButton* next = m_overflow.first();
        // A tab comes back only when its whole width fits in what is left.
        if (sum + next->width() <= room) {
            next->show();
            AppendTabButton(next);
            m_overflow.removeFirst();
            ReFreshMenu();
            continue;
        }
        break;
    }
    m_tabLayout->update();
}

void CCustomTabWidget::ReFreshMenu()
{
    // QMenu::clear does not delete these actions because this widget owns them; the menu is
    // rebuilt in overflow order.
    m_menu->clear();
    for (MainTabButton* tab : m_overflow)
        if (QAction* a = MenuAction(tab->GetId()))
            m_menu->addAction(a);
    m_overflowBtn->setMenu(m_menu);
}

void CCustomTabWidget::OnTriggeredAction(QAction* action)
{
    // Picking a menu entry brings the tab to the front of the bar, and AdjustTabs may push another
    // tab out to make room.
    for (int id = 0; id < kPageCount; ++id) {
        if (action && m_actions[id] == action) {
            ShowTab(static_cast<TAB_PAGE_E>(id), false, true);
            return;
        }
    }
}

void CCustomTabWidget::on_tabbar_clicked(TAB_PAGE_E nBtnId)
{
    m_current = nBtnId;
    ShowTab(nBtnId, false, true);
}

void CCustomTabWidget::on_tabbar_closeClicked(TAB_PAGE_E nBtnId)
{
    CloseTab(nBtnId, true);
    // Emitted once the bar has no visible tabs left.
    if (m_visible.isEmpty())
        emit shut_down_aux();
}

void CCustomTabWidget::OnMoveHorizonal(int x)
{
    // Relies on m_current naming the dragged tab; tab 0 and tabs that are not visible are never
    // moved, and the layout is only refreshed.
    MainTabButton* moved = GetTabButton(m_current);
    if (m_current == 0 || !moved || !m_visible.contains(moved)) {
        m_tabLayout->update();
        return;
    }
    RemoveTabButton(moved);
    auto centre = [](MainTabButton* t) { return (t->geometry().left() + t->geometry().right()) / 2; };
    bool placed = false;
    // The tab goes between the two neighbours whose centres straddle x. For example, with centres
    // 50, 150 and 250 and x at 200, it is inserted at index 2.
    for (int i = 1; i < m_visible.size(); ++i) {
        if (centre(m_visible.at(i - 1)) <= x && centre(m_visible.at(i)) > x) {
            InsertTabButton(i, moved);
            placed = true;
            break;
        }
    }
    // Left of the first centre it goes to the front, after tab 0 when homeFirst; at or right of
    // the last centre it is appended.
    if (!placed) {
        if (m_visible.isEmpty() || x >= centre(m_visible.last()))
            AppendTabButton(moved);
        else
            InsertTabButton(m_homeFirst ? 1 : 0, moved);
    }
    AdjustTabs();
}

void CCustomTabWidget::OnDragStart(TAB_PAGE_E nBtnId)
{
    // The page is fetched before CloseTab takes it out of the stack, so a preview can still be
    // grabbed from it.
    PageForm* page = PageOf(nBtnId);
    CloseTab(nBtnId, false);
    auto* data = new QMimeData;
    data->setProperty("type", TabCtrlWidget::kTabDragType);
    data->setProperty("id", static_cast<int>(nBtnId));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    if (page) {
        const QPixmap pic = page->grab();
        // The drag shows a preview at half the page's size.
        drag->setPixmap(pic.scaled(int(pic.width() * 0.5), int(pic.height() * 0.5), Qt::KeepAspectRatio,
                                   Qt::FastTransformation));
    }
    // Blocks until the drop completes unless a runner has been set in shelldrag.
    shelldrag::Run(drag, Qt::MoveAction);
    delete drag;
    // A drop that reopens the page goes through AddPage, which sets it open again; a page still
    // closed here was dropped somewhere else.
    if (page && !page->IsOpen())
        emit dragTab_out(nBtnId);
    if (m_stack && m_stack->count() == 0)
        emit shut_down_aux();
}

void CCustomTabWidget::OnDropEvent(TAB_PAGE_E nBtnId)
{
    // The id comes from drop data, so it is range-checked before it indexes the arrays.
    if (nBtnId < 0 || nBtnId >= kPageCount)
        return;
    AddPage(nBtnId, PageWidget(nBtnId));
    ShowTab(nBtnId, false, true);
}

void CCustomTabWidget::paintEvent(QPaintEvent*)
{
    // Draws the style's PE_Widget primitive so that a style sheet background is painted on this
    // plain QWidget subclass.
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

void CCustomTabWidget::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // AdjustTabs fits against m_width, so it is updated before refitting.
    m_width = width();
    AdjustTabs();
}
