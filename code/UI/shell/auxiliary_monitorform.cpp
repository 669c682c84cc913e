/*
 * Frameless top-level window with a tab bar over a FrameCentral page area. The tab bar switches
 * the body's page stack. The owner adds pages, asks which tabs are shown, and learns of closing
 * through delete_aux_screen, which carries this window's native id. While a page's video is full
 * screen, the window hides itself.
 */
#include "auxiliary_monitorform.h"
#include "frame_central.h"
#include "maintab_widget.h"
#include <QVBoxLayout>

AuxiliaryMonitorForm::AuxiliaryMonitorForm(const QVector<PageForm*>& pages, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CustomTabPane"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinMaxButtonsHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs = new CCustomTabWidget(this);
    m_body = new FrameCentral(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_body, 1);
    // The page stack is handed over before SetPages, so the tab bar already knows the stack when
    // the pages arrive.
    m_tabs->SetPageStack(m_body->PageStack());
    m_tabs->SetPages(pages, false);
    // The signal is forwarded unchanged, so a tab dragged out of this window reaches the owner as
    // if from the main bar.
    connect(m_tabs, &CCustomTabWidget::dragTab_out, this, &AuxiliaryMonitorForm::dragTab_out);
    resize(1078, 728);
}

void AuxiliaryMonitorForm::AddPage(int page)
{
    m_tabs->AddAndShowTab(page, false, true);
}

bool AuxiliaryMonitorForm::ShowTab(int page, bool append, bool bringToFront)
{
    return m_tabs->ShowTab(page, append, bringToFront);
}

int AuxiliaryMonitorForm::GetCurrentTab() const
{
    return m_tabs->CurrentId();
}

QList<int> AuxiliaryMonitorForm::GetTabIds() const
{
    return m_tabs->GetTabIds();
}

void AuxiliaryMonitorForm::close_slot()
{
    // Every tab is closed, not just the current one, before the window hides.
    for (int id : m_tabs->GetTabIds())
        m_tabs->CloseTab(id, true);
    hide();
    // The native window id identifies this window to the owner. The signal is emitted after
    // hiding, while the window is still alive.
    emit delete_aux_screen(static_cast<quintptr>(winId()));
}

void AuxiliaryMonitorForm::OnVideoFullScreen(bool full)
{
    setVisible(!full);
}
