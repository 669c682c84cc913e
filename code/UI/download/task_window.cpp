#include "task_window.h"

TaskWindow::TaskWindow(QWidget* parent) : DialogEx(parent)
{
    SetTitle(tr("Task Management"));
    resize(900, 560);
}

bool TaskWindow::HasRunningTask() const
{
    for (int state : m_states)
        if (state == 0 || state == 3)
            return true;
    return false;
}

void TaskWindow::StopAllTasks()
{
    m_states.clear();
}

void TaskWindow::ShowTab(int tab)
{
    if (tab == 1 || tab == 2)
        m_tab = tab;
}

void TaskWindow::OnTaskReport(quint32 taskId, int state)
{
    m_states[taskId] = state;
    emit update_status();
}
