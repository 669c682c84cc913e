#include "frame_statue.h"
#include "task_window.h"
#include <QHBoxLayout>
#include <QPushButton>

FrameStatue::FrameStatue(QWidget* parent) : QFrame(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->addStretch(1);
    m_alarmBtn = new QPushButton(this);
    m_alarmBtn->setObjectName(QStringLiteral("alarmBtn"));
    m_alarmBtn->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_alarmBtn);
    m_taskWnd = new TaskWindow(nullptr);
    m_taskWnd->hide();
}

FrameStatue::~FrameStatue()
{
    delete m_taskWnd;
}
