/*
 * Tab container. AddTab puts a button into the bar layout and the page into the stacked layout at
 * the same position, so button i pairs with page i. A button press reaches on_tabbar_clicked,
 * which emits sendTabIndex and then calls SetCurrentTab, where buttons are checked and pages
 * switched. RemoveAllTabs deletes buttons and pages alike.
 */
#include "subtab_widget.h"
#include "subtab_button.h"
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QStyleOption>
#include <QVBoxLayout>
#include <QPaintEvent>

CSubTabWidget::CSubTabWidget(QWidget* parent)
    : QWidget(parent)
{
    m_pBar = new QLabel(this);
    m_pBar->setObjectName("SubCustomTabBar");
    m_pBarLayout = new QHBoxLayout(m_pBar);
    m_pBarLayout->setSpacing(10);
    m_pBarLayout->setContentsMargins(5, 0, 5, 0);
    // The stretch stays last because buttons are inserted before it, keeping them packed to the
    // left.
    m_pBarLayout->addStretch();

    m_pContainer = new QWidget(this);
    m_pPages = new QStackedLayout(m_pContainer);
    m_pPages->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pBar);
    layout->addWidget(m_pContainer);
}

CSubTabWidget::~CSubTabWidget()
{
    RemoveAllTabs();
}

void CSubTabWidget::AddTab(const QString& title, QWidget* page)
{
    auto* button = new CSubTabButton(m_pBar);
    button->setObjectName("CustomTabBtn");
    connect(button, QOverload<int>::of(&CSubTabButton::clicked), this, &CSubTabWidget::on_tabbar_clicked);
    button->SetText(title);
    // The index is the count before appending: the third tab gets 2, which is also its layout slot
    // ahead of the stretch.
    button->index = m_listButtons.size();
    m_pBarLayout->insertWidget(button->index, button);
    m_listButtons.append(button);
    m_pPages->setContentsMargins(0, 0, 0, 0);
    m_pPages->addWidget(page);
    // Adding a tab also makes it the current one.
    SetCurrentTab(button->index);
}

void CSubTabWidget::SetCurrentTab(int index)
{
    // An index out of range is logged and ignored; the current tab stays.
    if (index < 0 || index >= m_listButtons.size()) {
        qDebug() << "CSubTabWidget::SetCurrentTab error!!!" << index;
        return;
    }
    m_nCurrent = index;
    m_pBar->show();
    for (int i = 0; i < m_listButtons.size(); ++i) {
        CSubTabButton* b = m_listButtons.at(i);
        // Indices are rewritten on each call so they match list positions.
        b->index = i;
        b->show();
        b->setChecked(i == index);
    }
    m_pPages->setCurrentIndex(index);
}

void CSubTabWidget::SetCurrentWidget(QWidget* page)
{
    // A null page, or one not in the stack, leaves the current tab unchanged.
    if (!page || m_pPages->count() == 0)
        return;
    const int i = m_pPages->indexOf(page);
    if (i >= 0)
        SetCurrentTab(i);
}

int CSubTabWidget::GetCurrentTab() const
{
    return m_nCurrent;
}

QWidget* CSubTabWidget::GetWidget(int index) const
{
    // Bounds come from the button list, which has one entry per page.
    if (index < 0 || index >= m_listButtons.size())
        return nullptr;
    return m_pPages->widget(index);
}

void CSubTabWidget::RemoveAllTabs()
{
    for (CSubTabButton* b : m_listButtons) {
        m_pBarLayout->removeWidget(b);
        delete b;
    }
    m_listButtons.clear();
    while (m_pPages->count() > 0) {
        QWidget* page = m_pPages->widget(0);
        m_pPages->removeWidget(page);
        // Pages given to AddTab are destroyed here, so callers must not delete them themselves.
        delete page;
    }
}

void CSubTabWidget::on_tabbar_clicked(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_listButtons.size())
        return;
    // The signal goes out before the switch, so receivers still see the previous tab as current.
    emit sendTabIndex(nIndex);
    SetCurrentTab(nIndex);
}

void CSubTabWidget::paintEvent(QPaintEvent*)
{
    // A plain QWidget subclass paints no style-sheet background unless it draws PE_Widget itself.
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}
