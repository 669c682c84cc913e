#pragma once
// Pages the live grid through every channel the operator may watch live, as many per step
// as the default view's layout has panes.
#include "video_grid_seq_base.h"
#include <list>
#include <map>
#include "svc_rec_view.h"
#include "svc_types.h"

class DefaultVideoSeqDisplay : public GridSeqBase
{
    Q_OBJECT
public:
    explicit DefaultVideoSeqDisplay(QObject* parent = nullptr);

    void Start(CViewBean& view, int interval);
    void Stop();
    void Next();
    void Prev();
    void LoadChannels();
    void PlayPage();

    int PanesPerPage() const { return m_nPanesPerPage; }

signals:
    void defalutseq_play_chnlist(CViewBean, std::list<CHN_ID>);

public slots:
    void OnTimeout();

private:
    void Step(int forward);

    int m_nPanesPerPage = 0;
    CViewBean m_oView;
    std::map<int, CHN_ID> m_mapChannels;
};
