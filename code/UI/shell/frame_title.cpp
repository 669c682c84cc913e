/*
 * Builds the title bar in code: a row holding a column whose top line carries the centred
 * application name, the user and lock buttons and the window buttons, with the module tab widget
 * below. Button clicks are only forwarded as the class's signals. The window state comes back
 * through SetMaxState.
 */
#include "frame_title.h"
#include "maintab_widget.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FrameTitle::FrameTitle(QWidget* parent) : QFrame(parent)
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* titleFrame = new QFrame(this);
    titleFrame->setObjectName(QStringLiteral("MainFrameTitle"));
    outer->addWidget(titleFrame);
    auto* row = new QHBoxLayout(titleFrame);
    row->setContentsMargins(10, 0, 5, 0);
    row->setSpacing(20);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    row->addLayout(column, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    lblAppName = new QLabel(titleFrame);
    lblAppName->setObjectName(QStringLiteral("lblAppName"));
    lblAppName->setTextFormat(Qt::PlainText);
    auto makeButton = [&](const char* name, const QString& tip) {
        auto* b = new QPushButton(titleFrame);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    changeBtn = makeButton("FrameUser", tr("Switch User"));
    lockBtn = makeButton("FrameLock", tr("Lock"));
    minBtn = makeButton("FrameMin", QString());
    maxBtn = makeButton("FrameMaxRestore", QString());
    // Checkable, so its checked state says whether the window is maximized; the lambda below
    // forwards that state with showMax.
    maxBtn->setCheckable(true);
    closeBtn = makeButton("FrameClose", QString());
    buttons->addStretch(1);
    buttons->addWidget(lblAppName);
    buttons->addStretch(1);
    buttons->addWidget(changeBtn);
    buttons->addWidget(lockBtn);
    buttons->addSpacing(10);
    buttons->addWidget(minBtn);
    buttons->addWidget(maxBtn);
    buttons->addWidget(closeBtn);
    column->addLayout(buttons);
    column->addStretch(1);
    m_tabs = new CCustomTabWidget(titleFrame);
    column->addWidget(m_tabs);

    // Queued, so switch_user is emitted only after the click handling returns to the event loop.
    connect(changeBtn, &QPushButton::clicked, this, &FrameTitle::switch_user, Qt::QueuedConnection);
    connect(lockBtn, &QPushButton::clicked, this, &FrameTitle::lock_user);
    connect(minBtn, &QPushButton::clicked, this, &FrameTitle::showMin);
    connect(maxBtn, &QPushButton::clicked, this, [this](bool checked) { emit showMax(checked); });
    connect(closeBtn, &QPushButton::clicked, this, &FrameTitle::exit_signal);
}

// setChecked does not emit clicked, so syncing the button here does not send showMax again.
void FrameTitle::SetMaxState(bool maxed)
{
    maxBtn->setChecked(maxed);
}

void FrameTitle::SetAppName(const QString& name)
{
    lblAppName->setText(name);
}
