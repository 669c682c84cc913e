#pragma once
// Task window with the download and device-maintenance tabs.
#include "dialog_ex.h"

class TaskWindow : public DialogEx
{
    Q_OBJECT
public:
    explicit TaskWindow(QWidget* parent = nullptr);
    // True while a task is not finished.
    bool HasRunningTask() const { return false; }
    void StopAllTasks() {}
    void ShowTab(int tab) { Q_UNUSED(tab); }

signals:
    void update_status();
};
