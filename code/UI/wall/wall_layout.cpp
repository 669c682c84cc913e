/*
 * Builds a 40-pixel-high tool bar in code: four buttons without text, each with a tooltip, packed
 * at the left of a raised frame and followed by an expanding spacer. SetSpliceButtons and
 * ShowBindButtons switch between the bind pair and the splice pair; neither of them connects a
 * button.
 */
#include "wall_layout.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

WallLayout::WallLayout(QWidget* parent) : QWidget(parent)
{
    resize(671, 40);
    setMinimumHeight(40);
    setMaximumHeight(40);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_4"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto* inFrame = new QHBoxLayout(frame);
    inFrame->setObjectName(QStringLiteral("horizontalLayout_3"));
    inFrame->setSpacing(0);
    inFrame->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout();
    bar->setObjectName(QStringLiteral("horizontalLayout_2"));
    bar->setSpacing(0);
    const QMargins def = bar->contentsMargins();
    // Keeps the layout's default margins except the right one, so the spacer reaches the frame's
    // edge.
    bar->setContentsMargins(def.left(), def.top(), 0, def.bottom());
    inFrame->addLayout(bar);
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(0);
    buttons->setContentsMargins(10, def.top(), 10, def.bottom());
    bar->addLayout(buttons);
    bar->addSpacerItem(new QSpacerItem(230, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // Parents each button to the frame and appends it to the button row, so call order sets the
    // left-to-right order.
    auto button = [this, frame, buttons](const char* name, const QString& tip) {
        auto* b = new QPushButton(frame);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        buttons->addWidget(b);
        return b;
    };
    m_pUnbind = button("Unbind", tr("Unbind All"));
    m_pBindAll = button("BindAll", tr("Bind All"));
    m_pSplice = button("splice", tr("Splice"));
    m_pUnsplice = button("unsplice", tr("Unsplice"));
    // The widget and its frame share one object name, so a style sheet rule keyed on that name
    // matches both.
    setObjectName(QStringLiteral("walllayout_background"));
    frame->setObjectName(QStringLiteral("walllayout_background"));
}

// With supported false both splice buttons hide whatever the other flags say, and in every case
// the bind buttons hide.
void WallLayout::SetSpliceButtons(bool supported, bool unsplice, bool enabled)
{
    if (supported) {
        m_pSplice->setVisible(!unsplice);
        m_pUnsplice->setVisible(unsplice);
        m_pSplice->setEnabled(enabled);
        m_pUnsplice->setEnabled(enabled);
    } else {
        m_pSplice->setVisible(false);
        m_pUnsplice->setVisible(false);
    }
    m_pBindAll->setVisible(false);
    m_pUnbind->setVisible(false);
}

void WallLayout::ShowBindButtons()
{
    m_pUnbind->setVisible(true);
    m_pBindAll->setVisible(true);
    m_pSplice->setVisible(false);
    m_pUnsplice->setVisible(false);
}
