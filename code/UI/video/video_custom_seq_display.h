#pragma once
// Cycles the live grid through every saved custom view, one view per step.
#include "video_grid_seq_base.h"
#include <map>
#include "svc_rec_view.h"
#include "svc_types.h"

class CustomVideoSeqDisplay : public GridSeqBase
{
    Q_OBJECT
public:
    explicit CustomVideoSeqDisplay(QObject* parent = nullptr);

    void Start(int interval);
    void Stop();
    void Next();
    void Prev();
    void LoadViews();
    void PlayCurrent();


signals:
    void customseq_play_view(CViewBean);

public slots:
    void OnTimeout();

private:
    void Step(int delta);

    std::map<int, CViewBean> m_mapViews;
};
