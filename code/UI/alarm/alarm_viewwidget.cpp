#include "alarm_viewwidget.h"

AlarmViewWidget::AlarmViewWidget(int screen, QWidget* parent) : QWidget(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("AlarmViewWidget"));
}

void AlarmViewWidget::ResetView()
{
}
