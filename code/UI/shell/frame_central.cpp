/*
 * Builds the page area as a margin-free stacked layout that shows one page at a time.
 */
#include "frame_central.h"
#include <QStackedLayout>

FrameCentral::FrameCentral(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("body"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
}
