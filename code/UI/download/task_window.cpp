#include "task_window.h"

TaskWindow::TaskWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogBK"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
}
