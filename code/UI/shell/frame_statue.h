#pragma once
// Status bar of the main window: latest-alarm button and the task window.
#include <QFrame>

class QPushButton;
class TaskWindow;

class FrameStatue : public QFrame
{
    Q_OBJECT
public:
    explicit FrameStatue(QWidget* parent = nullptr);
    ~FrameStatue() override;
    QPushButton* AlarmButton() const { return m_alarmBtn; }
    TaskWindow* GetTaskWindow() const { return m_taskWnd; }

signals:
    void hide_frame_pop();

private:
    QPushButton* m_alarmBtn = nullptr;
    TaskWindow* m_taskWnd = nullptr;
};
