/*
 * Builds a frameless, translucent window holding only the outline grid, stretched to fill it. Each
 * resize records the window's geometry so that ShowOnTop can restore its last size and place.
 */
#include "wall_custom_screen.h"
#include "wall_custom_grid.h"
#include <QVBoxLayout>
#include <QResizeEvent>

WallCustomScreen::WallCustomScreen(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WallCustomScreen"));
    resize(389, 281);
    setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pFrame = new WallCustomGrid(this);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    m_pFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pFrame->setMouseTracking(true);
    m_pFrame->setFrameShape(QFrame::StyledPanel);
    m_pFrame->setFrameShadow(QFrame::Plain);
    layout->addWidget(m_pFrame);
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

void WallCustomScreen::ShowOnTop()
{
    // Before any resize m_lastGeometry is the invalid rectangle (0,0,-1,-1), so the current
    // geometry is kept instead.
    setGeometry(m_lastGeometry.isValid() ? m_lastGeometry : geometry());
    raise();
}

void WallCustomScreen::resizeEvent(QResizeEvent* event)
{
    // Recorded on every resize for ShowOnTop.
    m_lastGeometry = geometry();
    QWidget::resizeEvent(event);
}
