/*
 * A panel whose fold button switches between an open width of 292, which shows the preview, and a
 * folded width of 12, which hides it; the height stays at 210. Each change emits resize_signal so
 * the parent can place the panel again. Hiding the panel folds it first.
 */
#include "map_previewpanel.h"
#include "map_prevwdt.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QHideEvent>

namespace {
constexpr int kOpenWidth = 292;
constexpr int kFoldedWidth = 12;
constexpr int kHeight = 210;
} // namespace

MapPreviewPanel::MapPreviewPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MapPreviewPanel"));
    auto* vbox = new QVBoxLayout(this);
    vbox->setSpacing(0);
    vbox->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setFrameShadow(QFrame::Plain);
    vbox->addWidget(m_frame);
    auto* hbox = new QHBoxLayout(m_frame);
    hbox->setSpacing(0);
    hbox->setContentsMargins(0, 0, 0, 0);
    m_button = new QPushButton(m_frame);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setFixedWidth(kFoldedWidth);
    m_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    hbox->addWidget(m_button);
    // This connects on_pushButton_clicked while the button still has that name; the later rename
    // keeps the connection.
    QMetaObject::connectSlotsByName(this);
    m_prevWdt = new MapPrevWdt(m_frame);
    hbox->insertWidget(1, m_prevWdt);
    m_button->setObjectName(QStringLiteral("btnEmapPre"));
    m_leftIcon = QIcon(QStringLiteral(":/pic/minibtn/left.png"));
    m_rightIcon = QIcon(QStringLiteral(":/pic/minibtn/right.png"));
    m_expanded = true;
    m_button->setIcon(m_rightIcon);
    m_prevWdt->show();
    resize(kOpenWidth, kHeight);
    // Emitted inside the constructor, before anything can be connected to this object, so no
    // receiver gets this first signal.
    emit resize_signal(kOpenWidth, kHeight, true);
}

void MapPreviewPanel::SetExpanded(bool expand)
{
    m_expanded = expand;
    // The right icon shows while the panel is open, and the left icon while it is folded.
    m_button->setIcon(expand ? m_rightIcon : m_leftIcon);
    m_prevWdt->setVisible(expand);
    const int w = expand ? kOpenWidth : kFoldedWidth;
    resize(w, kHeight);
    emit resize_signal(w, kHeight, m_expanded);
}

void MapPreviewPanel::on_pushButton_clicked()
{
    SetExpanded(!m_expanded);
}

void MapPreviewPanel::hideEvent(QHideEvent* event)
{
    // A panel that is hidden comes back folded when it is shown again.
    if (m_expanded)
        SetExpanded(false);
    QWidget::hideEvent(event);
}
