#include "view_patrol_panel.h"
#include <QFrame>
#include <QVBoxLayout>

PatrolPanel::PatrolPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PatrolPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QFrame(this);
    m_toolBar->setObjectName(QStringLiteral("ScenePanelFrame"));
    m_toolBar->setFixedHeight(30);
    layout->addWidget(m_toolBar);
    layout->addStretch(1);
}

void PatrolPanel::SetToolBarVisible(bool visible)
{
    m_toolBar->setVisible(visible);
}

void PatrolPanel::OnSetSelectPatrol(COMMON_ID id)
{
    m_selected = id;
}
