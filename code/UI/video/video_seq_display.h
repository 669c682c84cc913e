#pragma once
// A pane's camera sequence: plays the resources of a sequence resource in turn; while none
// runs, its timer asks a dead live pane to play again every 30 seconds.
#include <QObject>
#include "svc_rec_view.h"

class VideoPlay;

class VideoSeqDisplay : public QObject
{
    Q_OBJECT
public:
    explicit VideoSeqDisplay(VideoPlay* pane, QObject* parent = nullptr);

    void Start(COMMON_ID patrolId);
    void Stop();
    void Next();
    void Prev();
    void TogglePause();

    bool IsRunning() const { return m_oPatrol.id > 0; }
    COMMON_ID PatrolId() const { return m_oPatrol.id; }

    int m_nCurIndex = 0;
    CPatrolBean m_oPatrol;
    bool m_bPaused = false;
    VideoPlay* m_pPane = nullptr;

    static constexpr int kReconnectMs = 30000;

signals:
    void start_timer(int msec);
    void stop_timer();

public slots:
    void OnTimeout();

private:
    void PlayCurrent();
    void Log(int level, const QString& text, int line);
};
