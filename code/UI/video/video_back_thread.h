#pragma once
// The worker thread of one pane; it also hosts the timer of the pane's camera sequence.
#include <QThread>

class QTimer;

class VideoBackThread : public QThread
{
    Q_OBJECT
public:
    // Makes the sequence timer, wires it to the sequence and resets the sequence, all before
    // the thread runs, so a sequence started right after the pane is built is kept.
    VideoBackThread(QObject* sequence, QObject* parent = nullptr);
    ~VideoBackThread() override;

    QTimer* Timer() const { return m_pTimer; }

protected:
    void run() override;

private:
    QTimer* m_pTimer = nullptr;
    QObject* m_pSequence = nullptr;
};
