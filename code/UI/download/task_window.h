#pragma once
// Task window with the download and device-maintenance tabs.
#include "dialog_ex.h"
#include <QMap>

class TaskWindow : public DialogEx
{
    Q_OBJECT
public:
    explicit TaskWindow(QWidget* parent = nullptr);
    // True while a task is not finished (state 0 running or 3 waiting).
    bool HasRunningTask() const;
    void StopAllTasks();
    // 1 download tab, 2 device-maintenance tab; other values change nothing.
    void ShowTab(int tab);
    int CurrentTab() const { return m_tab; }

public slots:
    // One report of a download task: its id and state; update_status() follows.
    void OnTaskReport(quint32 taskId, int state);

signals:
    void update_status();

private:
    int m_tab = 1;
    QMap<quint32, int> m_states;
};
