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
    // Shows the close button, the status icon and the alarm animation as asked and sizes the
    // strip to 16 pixels per part shown (1 when none); the number of parts shown.
    int SetState(bool close, bool status, bool alarming);
    QLabel* AlarmGif() const { return m_alarmGif; }
    QPushButton* AlarmButton() const { return m_btnAlarm; }
    QLabel* StatusLabel() const { return m_status; }
    QPushButton* CloseButton() const { return m_btnClose; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_alarmGif = nullptr;
    QMovie* m_movie = nullptr;
    QPushButton* m_btnAlarm = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_btnClose = nullptr;
};
