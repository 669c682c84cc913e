/*
 * Builds a 36-pixel-high title bar holding the tab widget, a label and maximise and close buttons,
 * and lets the user drag the whole window by it. Dragging moves the window and a double-click only
 * emits a request. The maximised state itself comes back from the owner through SetMaximized.
 */
#include "shell_auxiliary_title_form.h"
#include "shell_custom_tab_widget.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

AuxiliaryTitleForm::AuxiliaryTitleForm(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("AuxiliaryTitleForm");
    resize(912, 36);
    setMinimumHeight(36);
    setMaximumHeight(36);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName("verticalLayout_2");
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    outer->addWidget(frame);
    auto* col = new QVBoxLayout(frame);
    col->setObjectName("verticalLayout");
    col->setSpacing(0);
    col->setContentsMargins(0, 0, 0, 0);
    // The expanding 10-pixel spacer pushes the button row to the bottom of the bar.
    col->addSpacerItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* row = new QHBoxLayout;
    row->setObjectName("horizontalLayout");
    col->addLayout(row);
    auto* label = new QLabel(frame);
    label->setObjectName("label");
    m_maxBtn = new QPushButton(frame);
    m_closeBtn = new QPushButton(frame);
    row->addWidget(label);
    row->addWidget(m_maxBtn);
    row->addWidget(m_closeBtn);

    frame->setObjectName("MainFrameTitle");
    m_closeBtn->setObjectName("FrameClose");
    m_maxBtn->setObjectName("FrameMaxRestore");
    m_maxBtn->setCheckable(true);
    m_maxBtn->setFocusPolicy(Qt::NoFocus);
    m_closeBtn->setFocusPolicy(Qt::NoFocus);
    m_tabs = new CCustomTabWidget(frame);
    // Index 0 places the tabs before the label and the buttons.
    row->insertWidget(0, m_tabs);
    connect(m_closeBtn, &QPushButton::clicked, this, &AuxiliaryTitleForm::closeWnd);
    // The checkable button's clicked signal carries its new checked state as showMax's argument.
    connect(m_maxBtn, &QPushButton::clicked, this, &AuxiliaryTitleForm::showMax);
}

void AuxiliaryTitleForm::mousePressEvent(QMouseEvent* e)
{
    m_origin = e->globalPos();
    m_pressed = true;
}

void AuxiliaryTitleForm::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton) || !m_pressed || m_maximised)
        return;
    QWidget* top = window();
    // Moves by the cursor's offset since the last event, then resets the origin, so the steps add
    // up: 5 then 3 pixels right moves the window 8.
    top->move(top->pos() + e->globalPos() - m_origin);
    m_origin = e->globalPos();
}

void AuxiliaryTitleForm::mouseReleaseEvent(QMouseEvent*)
{
    m_pressed = false;
}

void AuxiliaryTitleForm::mouseDoubleClickEvent(QMouseEvent*)
{
    emit showMax(!m_maximised);
}
