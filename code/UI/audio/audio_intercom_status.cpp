/*
 * Lays out the status strip as a bar fixed at 25 pixels high. It holds a framed row with the name
 * label, the status label and a trailing spacer. The owning form fills in the public labels, and
 * the frame's object name is what the style sheet selects.
 */
#include "audio_intercom_status.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

IntercomStatus::IntercomStatus(QWidget* parent) : QWidget(parent)
{
    // Equal minimum and maximum fix the height at 25 pixels.
    resize(715, 25);
    setMinimumHeight(25);
    setMaximumHeight(25);
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setSpacing(0);
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_verticalLayout->addWidget(m_frame);
    m_horizontalLayout = new QHBoxLayout(m_frame);
    m_horizontalLayout->setSpacing(20);
    m_horizontalLayout->setContentsMargins(0, 0, 0, 0);
    lblName = new QLabel(m_frame);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblStatus = new QLabel(m_frame);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    // Channel names come from outside.
    lblName->setTextFormat(Qt::PlainText);
    lblStatus->setTextFormat(Qt::PlainText);
    m_horizontalLayout->addWidget(lblName);
    m_horizontalLayout->addWidget(lblStatus);
    // The expanding spacer pushes both labels to the left.
    m_horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_frame->setObjectName(QStringLiteral("IntercomStatus"));
}
