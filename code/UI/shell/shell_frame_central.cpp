/*
 * Lays out a single stacked layout with no margins, and module pages go into that stack.
 */
#include "shell_frame_central.h"
#include <QHBoxLayout>
#include <QStackedLayout>

FrameCentral::FrameCentral(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedLayout;
    row->addLayout(m_stack);
}
