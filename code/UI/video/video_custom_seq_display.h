#pragma once
// Cycles the live grid through every saved custom view, one view per step.
#include <QObject>
#include <map>
#include "svc_rec_view.h"
#include "svc_types.h"

class QTimer;

class CustomVideoSeqDisplay : public QObject
{
    Q_OBJECT
public:
    explicit CustomVideoSeqDisplay(QObject* parent = nullptr);
    ~CustomVideoSeqDisplay() override;

    void Start(int interval);
    void Stop();
    void Next();
    void Prev();
    void TogglePause();
    void LoadViews();
    void PlayCurrent();

    bool IsRunning() const { return m_bRunning != 0; }
    bool IsPaused() const { return m_bPaused != 0; }
    int CurrentIndex() const { return m_nCurIndex; }
    int Interval() const { return m_nInterval; }
    QTimer* Timer() const { return m_pTimer; }

signals:
    void customseq_play_view(CViewBean);

public slots:
    void OnTimeout();

private:
    void Step(int delta);

    QTimer* m_pTimer = nullptr;
    int m_nInterval = 5;
    N_BOOL m_bPaused = 0;
    N_BOOL m_bRunning = 0;
    int m_nCurIndex = 0;
    std::map<int, CViewBean> m_mapViews;
};
