#pragma once
// Status strip of a wall window or an editor pane: alarm animation, alarm button, status text
// and a close button, all hidden until the owner shows what it needs.
#include <QWidget>

class QLabel;
class QMovie;
class QPushButton;

class WallPaneStatus : public QWidget
{
    Q_OBJECT
public:
    explicit WallPaneStatus(QWidget* parent = nullptr);
    QLabel* AlarmGif() const { return m_alarmGif; }
    QPushButton* AlarmButton() const { return m_btnAlarm; }
    QLabel* StatusLabel() const { return m_status; }
    QPushButton* CloseButton() const { return m_btnClose; }

private:
    QLabel* m_alarmGif = nullptr;
    QMovie* m_movie = nullptr;
    QPushButton* m_btnAlarm = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_btnClose = nullptr;
};
