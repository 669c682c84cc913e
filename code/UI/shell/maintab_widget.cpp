/*
 * A tab bar that switches PageForm widgets in a stacked layout by page id. SetPages supplies the
 * pages, indexed by id, and whether this is the main window. AddPage puts a page on the stack and
 * adds a tab whose data holds the id. ShowTab, GetTabIds and CurrentId find tabs by that data, and
 * CloseTab removes both tab and page. Page switching needs m_stack; while it is null, AddPage does
 * nothing and tab changes leave the stack alone.
 */
#include "maintab_widget.h"
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QTabBar>

CCustomTabWidget::CCustomTabWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CustomTabBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_bar = new QTabBar(this);
    m_bar->setObjectName(QStringLiteral("MainTabBar"));
    // Each close button emits tabCloseRequested, which reaches OnCloseRequested.
    m_bar->setTabsClosable(true);
    m_bar->setExpanding(false);
    m_bar->setDrawBase(false);
    layout->addWidget(m_bar);
    layout->addStretch(1);
    connect(m_bar, &QTabBar::tabCloseRequested, this, &CCustomTabWidget::OnCloseRequested);
    connect(m_bar, &QTabBar::currentChanged, this, &CCustomTabWidget::OnCurrentChanged);
}

QString CCustomTabWidget::PageName(int id)
{
    // Indexed by page id; ids 1 to 4 share "Live View" and get their number appended.
    static const char* const names[] = {"Control Panel", "Live View", "Live View", "Live View", "Live View",
                                        "Playback", "E-map", "KT Video Wall", "View", "Alarm Configuration",
                                        "Alarm Records", "Sequence Resource", "Audio", "People Counting",
                                        "Device Management", "User Management", "Recording Schedule",
                                        "Operation Log"};
    // Ids outside the table give an empty name.
    if (id < 0 || id >= static_cast<int>(sizeof(names) / sizeof(names[0])))
        return QString();
    QString name = tr(names[id]);
    // e.g. id 3 gives the translated "Live View" followed by " 3".
    if (id >= 1 && id <= 4)
        name += QStringLiteral(" %1").arg(id);
    return name;
}

void CCustomTabWidget::SetPages(const QVector<PageForm*>& pages, bool mainWindow)
{
    m_pages = pages;
    m_main = mainWindow;
}

void CCustomTabWidget::AddPage(int id)
{
    // Needs an id within m_pages, a page at that id and a stack; otherwise nothing is added.
    if (id < 0 || id >= m_pages.size() || !m_pages[id] || !m_stack)
        return;
    PageForm* page = m_pages[id];
    m_stack->addWidget(page);
    page->SetOpen(true);
    const int index = m_bar->addTab(PageName(id));
    m_bar->setTabData(index, id);
    // Only the first tab of the main window loses its close button, replaced by a zero-size
    // widget; OnCloseRequested guards the same tab.
    if (m_main && index == 0) {
        // The first tab stays: an empty place instead of its close button.
        auto* none = new QWidget(m_bar);
        none->setFixedSize(0, 0);
        m_bar->setTabButton(0, QTabBar::RightSide, none);
    }
    // The page is marked open and placed in a tab before OpenPage is called.
    page->OpenPage();
}

bool CCustomTabWidget::ShowTab(int id, bool, bool)
{
    for (int i = 0; i < m_bar->count(); ++i) {
        if (m_bar->tabData(i).toInt() == id) {
            m_bar->setCurrentIndex(i);
            // Called directly because setCurrentIndex emits currentChanged only when the index
            // changes; for an already current tab the stack is still set to its page. The two bool
            // arguments are ignored.
            OnCurrentChanged(i);
            return true;
        }
    }
    return false;
}

void CCustomTabWidget::AddAndShowTab(int id, bool append, bool bringToFront)
{
    AddPage(id);
    ShowTab(id, append, bringToFront);
}

// Only the first tab with the id is closed. notifyPage decides whether the page's ClosePage runs
// after it is hidden and marked closed.
void CCustomTabWidget::CloseTab(int id, bool notifyPage)
{
    for (int i = 0; i < m_bar->count(); ++i) {
        if (m_bar->tabData(i).toInt() != id)
            continue;
        m_bar->removeTab(i);
        // value gives null for an id outside m_pages, so such a tab just disappears.
        PageForm* page = m_pages.value(id);
        if (page) {
            if (m_stack)
                m_stack->removeWidget(page);
            page->hide();
            page->SetOpen(false);
            if (notifyPage)
                page->ClosePage();
        }
        return;
    }
}

QList<int> CCustomTabWidget::GetTabIds() const
{
    QList<int> ids;
    for (int i = 0; i < m_bar->count(); ++i)
        ids.append(m_bar->tabData(i).toInt());
    return ids;
}

int CCustomTabWidget::CurrentId() const
{
    const int i = m_bar->currentIndex();
    // With no current tab (index -1) the id reads as 0.
    return i < 0 ? 0 : m_bar->tabData(i).toInt();
}

void CCustomTabWidget::OnCloseRequested(int index)
{
    // The main window's first tab cannot be closed from the bar.
    if (m_main && index == 0)
        return;
    CloseTab(m_bar->tabData(index).toInt(), true);
}

void CCustomTabWidget::OnCurrentChanged(int index)
{
    if (index < 0 || !m_stack)
        return;
    // An id with no page gives null, and the stack keeps its current page.
    if (PageForm* page = m_pages.value(m_bar->tabData(index).toInt()))
        m_stack->setCurrentWidget(page);
}
