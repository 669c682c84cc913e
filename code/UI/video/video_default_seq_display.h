#pragma once
// Pages the live grid through every channel the operator may watch live, as many per step
// as the default view's layout has panes.
#include <QObject>
#include <list>
#include <map>
#include "svc_rec_view.h"
#include "svc_types.h"

class QTimer;

class DefaultVideoSeqDisplay : public QObject
{
    Q_OBJECT
public:
    explicit DefaultVideoSeqDisplay(QObject* parent = nullptr);
    ~DefaultVideoSeqDisplay() override;

    void Start(CViewBean& view, int interval);
    void Stop();
    void Next();
    void Prev();
    void TogglePause();
    void LoadChannels();
    void PlayPage();

    bool IsRunning() const { return m_bRunning != 0; }
    bool IsPaused() const { return m_bPaused != 0; }
    int CurrentIndex() const { return m_nCurIndex; }
    int PanesPerPage() const { return m_nPanesPerPage; }
    QTimer* Timer() const { return m_pTimer; }

signals:
    void defalutseq_play_chnlist(CViewBean, std::list<CHN_ID>);

public slots:
    void OnTimeout();

private:
    void Step(int forward);

    QTimer* m_pTimer = nullptr;
    int m_nInterval = 5;
    N_BOOL m_bPaused = 0;
    N_BOOL m_bRunning = 0;
    int m_nCurIndex = 0;
    int m_nPanesPerPage = 0;
    CViewBean m_oView;
    std::map<int, CHN_ID> m_mapChannels;
};
