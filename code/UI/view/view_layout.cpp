/*
 * Builds the layout bar by hand inside one fixed-height frame: four quick buttons and a layout
 * button between two expanding spacers, with the clicks wired by object name. Each quick button
 * emits OnClickLayout with a fixed layout value. The layout button shows or hides a pop-up placed
 * just above it.
 */
#include "view_layout.h"
#include "video_playctrl_layout.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

ViewLayout::ViewLayout(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ViewLayout"));
    resize(606, 42);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setFixedHeight(42);
    auto* row = new QHBoxLayout(m_frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    const QMargins m = row->contentsMargins();
    row->setContentsMargins(m.left(), 0, m.right(), 0);
    row->addItem(new QSpacerItem(200, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QList<QPushButton*> quick;
    // The btn names must be set before connectSlotsByName runs below, or the on_btnN_clicked slots
    // would stay unconnected.
    for (const char* name : {"btn1", "btn4", "btn9", "btn16"}) {
        auto* b = new QPushButton(m_frame);
        b->setObjectName(QLatin1String(name));
        row->addWidget(b);
        quick << b;
    }
    quick.last()->setFixedSize(24, 24);
    m_btnLayout = new QPushButton(m_frame);
    m_btnLayout->setObjectName(QStringLiteral("btnLayout"));
    m_btnLayout->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_btnLayout->setToolTip(tr("Layout"));
    row->addWidget(m_btnLayout);
    row->addItem(new QSpacerItem(168, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addWidget(m_frame);
    QMetaObject::connectSlotsByName(this);

    // Renamed only after connectSlotsByName, so the connections already made under the btn names
    // are kept.
    quick[0]->setObjectName(QStringLiteral("Screen1"));
    quick[1]->setObjectName(QStringLiteral("Screen4_1"));
    quick[2]->setObjectName(QStringLiteral("Screen9"));
    quick[3]->setObjectName(QStringLiteral("Screen16"));
    m_frame->setObjectName(QStringLiteral("PlayCtrlPanel"));
    // The pop-up is a child of this bar and is also deleted in the destructor; deleting a child
    // first removes it from its parent, so it is not freed twice.
    m_pPopup = new PlayCtrlLayout(this);
    m_pPopup->hide();
}

ViewLayout::~ViewLayout()
{
    delete m_pPopup;
}

void ViewLayout::on_btn1_clicked()
{
    emit OnClickLayout(static_cast<VIDEO_LAYOUT_E>(0));
}

void ViewLayout::on_btn4_clicked()
{
    emit OnClickLayout(static_cast<VIDEO_LAYOUT_E>(3));
}

void ViewLayout::on_btn9_clicked()
{
    emit OnClickLayout(static_cast<VIDEO_LAYOUT_E>(11));
}

void ViewLayout::on_btn16_clicked()
{
    emit OnClickLayout(static_cast<VIDEO_LAYOUT_E>(15));
}

void ViewLayout::on_btnLayout_clicked()
{
    // A second click while the pop-up is shown only hides it.
    if (!m_pPopup->isHidden()) {
        m_pPopup->hide();
        return;
    }
    const QPoint g = m_btnLayout->mapToGlobal(QPoint(0, 0));
    // With the button at (500, 800) and a pop-up 200 high, the pop-up moves to x 385 and y 595,
    // which puts its bottom edge 5 above the button's top.
    m_pPopup->move(g.x() - 115, g.y() - m_pPopup->height() - 5);
    m_pPopup->show();
    m_pPopup->raise();
}
