/*
 * Builds a translucent overlay over its parent with a centred pause/resume button and stop button,
 * and re-emits them as pause_patrol and stop_patrol. An event filter watches the parent: while the
 * overlay is shown it follows the parent's size and refuses the parent's close events. showEvent
 * sizes it again, because resizes that happen while it is hidden are skipped. SetPaused and
 * SetPauseDisabled act only on the pause button, whose checked state comes from SetPaused.
 */
#include "wall_patrol_progress.h"
#include "wall_pause_resume_btn.h"
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QPaintEvent>
#include <QShowEvent>

// m_pCovered is the parent: the widget the overlay watches and fills.
WallPatrolProgress::WallPatrolProgress(QWidget* parent) : QWidget(parent), m_pCovered(parent)
{
    auto* root = new QHBoxLayout(this);
    root->setObjectName(QStringLiteral("horizontalLayout_3"));
    root->setSpacing(0);
    root->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    root->addLayout(column);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setSpacing(0);
    column->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    m_pFrame = new QFrame(this);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    m_pFrame->setFixedHeight(72);
    m_pFrame->setFrameShape(QFrame::StyledPanel);
    m_pFrame->setFrameShadow(QFrame::Raised);
    row->addStretch(1);
    row->addWidget(m_pFrame);
    row->addStretch(1);
    auto* buttons = new QHBoxLayout(m_pFrame);
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(24);
    buttons->setContentsMargins(0, 0, 0, 0);
    m_pPause = new PauseAndResumeBtn(m_pFrame);
    m_pPause->setObjectName(QStringLiteral("btnPause"));
    m_pPause->setFixedSize(72, 72);
    m_pStop = new QPushButton(m_pFrame);
    m_pStop->setObjectName(QStringLiteral("btnStop"));
    m_pStop->setFixedSize(72, 72);
    m_pStop->setToolTip(tr("Stop"));
    buttons->addWidget(m_pPause);
    buttons->addWidget(m_pStop);
    // Runs while the buttons still carry their first object names; the names are replaced below.
    QMetaObject::connectSlotsByName(this);

    if (m_pCovered)
        m_pCovered->installEventFilter(this);
    m_pFrame->setObjectName(QStringLiteral("PanelBackground5"));
    m_pPause->setObjectName(QStringLiteral("btnPatrolPauseOrResume"));
    m_pStop->setObjectName(QStringLiteral("btnPatrolStop"));
    m_pPause->setCheckable(true);
    m_pPause->setToolTip(tr("Pause"));
    connect(m_pStop, &QPushButton::clicked, this, &WallPatrolProgress::stop_patrol);
    connect(m_pPause, &PauseAndResumeBtn::btn_left_clicked, this, &WallPatrolProgress::pause_patrol);
    // Starts hidden, and eventFilter does nothing until the overlay is shown.
    hide();
}

WallPatrolProgress::~WallPatrolProgress()
{
    if (m_pCovered)
        m_pCovered->removeEventFilter(this);
}

void WallPatrolProgress::SetPaused(bool paused)
{
    // The tooltip names the action a press would ask for next.
    m_pPause->setChecked(paused);
    m_pPause->setToolTip(paused ? tr("Resume") : tr("Pause"));
}

void WallPatrolProgress::SetPauseDisabled(bool disabled)
{
    m_pPause->setDisabled(disabled);
}

bool WallPatrolProgress::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pCovered || isHidden())
        return false;
    if (event->type() == QEvent::Resize) {
        // Keeps the overlay over the whole parent; returning false lets the parent handle the
        // resize too.
        setGeometry(0, 0, m_pCovered->width(), m_pCovered->height());
        return false;
    }
    if (event->type() == QEvent::Close) {
        // Swallowed while the overlay is shown, so the covered widget stays open during a patrol.
        event->ignore();
        return true;
    }
    return false;
}

void WallPatrolProgress::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Alpha 150 of 255 dims the covered widget instead of hiding it.
    painter.fillRect(rect(), QColor(0, 0, 0, 150));
}

void WallPatrolProgress::showEvent(QShowEvent* event)
{
    if (m_pCovered)
        setGeometry(0, 0, m_pCovered->width(), m_pCovered->height());
    QWidget::showEvent(event);
}
