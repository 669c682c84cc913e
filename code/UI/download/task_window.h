#pragma once
// Task window with the download and device-maintenance tabs.
#include <QDialog>

class TaskWindow : public QDialog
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
