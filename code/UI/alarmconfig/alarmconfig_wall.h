#pragma once
// "Alarm to Video Wall Task" tab of the alarm plan page: the list of alarm-to-wall tasks.
#include <QWidget>

class AlarmConfigWall : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmConfigWall(QWidget* parent = nullptr);

    // Reloads the tasks.
    void RefreshTaskList();
    // Hook of the page's refresh; does nothing.
    void RefreshPage();

    int ReloadCount() const { return m_nReloads; }

private:
    int m_nReloads = 0;
};
