#include "view_panel.h"
#include <QFrame>
#include <QVBoxLayout>

ViewPanel::ViewPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ViewPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QFrame(this);
    m_toolBar->setObjectName(QStringLiteral("ScenePanelFrame"));
    m_toolBar->setFixedHeight(30);
    layout->addWidget(m_toolBar);
    layout->addStretch(1);
}

void ViewPanel::SetToolBarVisible(bool visible)
{
    m_toolBar->setVisible(visible);
}

void ViewPanel::ClearFilter()
{
}

void ViewPanel::setCurView(CViewBean view)
{
    m_curView = view.id;
}
