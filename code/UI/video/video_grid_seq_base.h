#pragma once
// Dwell timer and run state shared by the live grid's two view sequences.
#include <QObject>
#include "svc_types.h"

class QTimer;

class GridSeqBase : public QObject
{
public:
    explicit GridSeqBase(QObject* parent = nullptr);
    ~GridSeqBase() override;

    void TogglePause();

    bool IsRunning() const { return m_bRunning != 0; }
    bool IsPaused() const { return m_bPaused != 0; }
    int CurrentIndex() const { return m_nCurIndex; }
    int Interval() const { return m_nInterval; }
    QTimer* Timer() const { return m_pTimer; }

protected:
    // Back to not running: index 0, not paused, timer stopped.
    void ResetRun();

    QTimer* m_pTimer = nullptr;
    int m_nInterval = 5;
    N_BOOL m_bPaused = 0;
    N_BOOL m_bRunning = 0;
    int m_nCurIndex = 0;
};
