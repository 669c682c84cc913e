#pragma once
// Overlay over the wall panel while a group patrol runs: pause/resume and stop.
#include <QWidget>

class QFrame;
class QPushButton;
class PauseAndResumeBtn;

class WallPatrolProgress : public QWidget
{
    Q_OBJECT
public:
    // The parent is the covered widget.
    explicit WallPatrolProgress(QWidget* parent);
    ~WallPatrolProgress() override;

    void SetPaused(bool paused);
    void SetPauseDisabled(bool disabled);
    PauseAndResumeBtn* PauseButton() const { return m_pPause; }
    QPushButton* StopButton() const { return m_pStop; }

signals:
    void pause_patrol(bool pause);
    void stop_patrol();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_pCovered = nullptr;
    QFrame* m_pFrame = nullptr;
    PauseAndResumeBtn* m_pPause = nullptr;
    QPushButton* m_pStop = nullptr;
};
