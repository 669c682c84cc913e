#include "task_window.h"

TaskWindow::TaskWindow(QWidget* parent) : DialogEx(parent)
{
}
