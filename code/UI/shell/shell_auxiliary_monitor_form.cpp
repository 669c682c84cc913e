/*
 * Hosts module pages in a separate frameless tool window: a title form carrying the tab widget
 * sits above a FrameCentral whose page stack the tabs switch. The public tab methods all forward
 * to that tab widget. A close from the window system, the title's close button or the tab widget's
 * shutdown signal releases the pages and emits delete_aux_screen with the native window id; the
 * window does not destroy itself here. Maximising is done by hand, pinning the geometry to the
 * screen's available area.
 */
#include "shell_auxiliary_monitor_form.h"
#include "shell_auxiliary_title_form.h"
#include "shell_custom_tab_widget.h"
#include "shell_frame_central.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

AuxiliaryMonitorForm::AuxiliaryMonitorForm(QWidget* pages[18], QWidget* parent, std::function<QWidget*(int)> maker)
    : WaitTaskWidget(parent, true, false)
{
    setObjectName("AuxiliaryMonitorForm");
    resize(1024, 768);
    setMinimumSize(1024, 768);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName("verticalLayout");
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* main = new QVBoxLayout;
    main->setObjectName("mainLayout");
    main->setSpacing(0);
    outer->addLayout(main);

    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setObjectName("CustomTabPane");
    setAttribute(Qt::WA_StyledBackground);
    m_central = new FrameCentral(this);
    m_title = new AuxiliaryTitleForm(this);
    CCustomTabWidget* tabs = m_title->GetTabWidget();
    tabs->SetPageStack(m_central->PageStack());
    tabs->SetPages(pages, false, std::move(maker));
    connect(m_title, &AuxiliaryTitleForm::showMax, this, &AuxiliaryMonitorForm::showMax);
    connect(m_title, &AuxiliaryTitleForm::closeWnd, this, &AuxiliaryMonitorForm::close_slot);
    connect(tabs, &CCustomTabWidget::dragTab_out, this, &AuxiliaryMonitorForm::dragTab_out);
    // Queued, so OnAuxShutdown runs from the event loop after the tab widget has finished the call
    // that emitted the signal.
    connect(tabs, &CCustomTabWidget::shut_down_aux, this, &AuxiliaryMonitorForm::OnAuxShutdown,
            Qt::QueuedConnection);
    main->addWidget(m_title);
    main->addWidget(m_central);
}

AuxiliaryMonitorForm::~AuxiliaryMonitorForm()
{
    delete m_title;
    m_title = nullptr;
    delete m_central;
    m_central = nullptr;
}

CCustomTabWidget* AuxiliaryMonitorForm::Tabs() const
{
    return m_title->GetTabWidget();
}

void AuxiliaryMonitorForm::AddPage(TAB_PAGE_E id)
{
    Tabs()->AddAndShowTab(id, true, false);
}

bool AuxiliaryMonitorForm::ShowTab(TAB_PAGE_E id, bool append, bool bringToFront)
{
    return Tabs()->ShowTab(id, append, bringToFront);
}

void AuxiliaryMonitorForm::CloseTab(TAB_PAGE_E id)
{
    Tabs()->on_tabbar_closeClicked(id);
}

QList<int> AuxiliaryMonitorForm::GetTabIds() const
{
    return Tabs()->GetTabIds();
}

TAB_PAGE_E AuxiliaryMonitorForm::GetCurrentTab() const
{
    return Tabs()->GetCurrentTab();
}

void AuxiliaryMonitorForm::showMax(bool max)
{
    m_maximised = max;
    if (max) {
        // Size and position are kept apart: restoring applies the size at the origin first, then
        // moves the window back, e.g. 1024 by 768 at 200,100.
        m_normalSize = QRect(0, 0, width(), height());
        m_normalPos = pos();
        showMaximized();
        // The window is frameless, so its geometry is set explicitly to the available area of the
        // screen it is on.
        setGeometry(QApplication::desktop()->availableGeometry(this));
    } else {
        showNormal();
        setGeometry(m_normalSize);
        move(m_normalPos);
    }
    m_title->SetMaximized(max);
    m_title->GetMaxButton()->setChecked(max);
}

void AuxiliaryMonitorForm::resizeEvent(QResizeEvent* e)
{
    WaitTaskWidget::resizeEvent(e);
    // While maximised, any resize that leaves the window off the available area, for instance
    // after the screen's work area changes, snaps it back.
    if (!m_maximised)
        return;
    const QRect area = QApplication::desktop()->availableGeometry(this);
    if (geometry() != area) {
        showMaximized();
        setGeometry(area);
    }
}

void AuxiliaryMonitorForm::close_slot()
{
    Tabs()->ReleasePages();
    emit delete_aux_screen(static_cast<quintptr>(winId()));
}

void AuxiliaryMonitorForm::OnAuxShutdown()
{
    // Overflow tabs can remain behind an empty visible row: their pages go back first.
    Tabs()->ReleasePages();
    emit delete_aux_screen(static_cast<quintptr>(winId()));
}

void AuxiliaryMonitorForm::OnVideoFullScreen(bool full)
{
    if (full)
        hide();
    else
        show();
}

void AuxiliaryMonitorForm::closeEvent(QCloseEvent* e)
{
    // The close is refused; close_slot releases the pages and requests removal through
    // delete_aux_screen instead.
    e->ignore();
    close_slot();
}

void AuxiliaryMonitorForm::showEvent(QShowEvent* e)
{
    setAttribute(Qt::WA_Mapped, true);
    WaitTaskWidget::showEvent(e);
}
