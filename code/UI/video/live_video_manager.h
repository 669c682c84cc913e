/*
 * Declares the live grid on top of VideoManager, adding the pane cap, the two sequence objects and
 * the pending-view hooks that the base calls once its panes exist.
 */
#pragma once
// Pane grid for live video: turns channel, group, view, sequence and channel-list requests
// into plays on its panes and drives the two view sequences.
#include <QList>
#include <list>
#include "svc_rec_view.h"
#include "video_manager.h"

class CustomVideoSeqDisplay;
class DefaultVideoSeqDisplay;

class LiveVideoManager : public VideoManager
{
    Q_OBJECT
public:
    explicit LiveVideoManager(QWidget* parent = nullptr);
    ~LiveVideoManager() override;

    // Sets the cap on panes used by the play loops. It starts at kMaxPane, and PendingView caps by
    // it as well.
    void SetMaxPaneCount(int count) { m_nMaxPaneCount = count; }
    int MaxPaneCount() const { return m_nMaxPaneCount; }
    void PlayChnList(QList<CHN_ID>& channels);

    bool IsMultiSeqRunning() const;
    bool IsMultiSeqPaused() const;
    void NextMultiSeq();
    void PrevMultiSeq();
    void ToggleMultiSeqPause();
    void StopMultiSeq();

    // Hand out the sequence objects, which stay owned by this manager.
    CustomVideoSeqDisplay* CustomSeq() const { return m_pCustomSeq; }
    DefaultVideoSeqDisplay* DefaultSeq() const { return m_pDefaultSeq; }

    void ConnectPane(int pane) override;
    void ResetScreenState() override;

signals:
    // Carries the channels just played by a stream, drop or group request.
    void record_history(std::list<CHN_ID>&);
    void setCurPlayView(CViewBean);

public slots:
    void OnPlayHistory(CHN_ID lChnId);
    void OnPlayStream(CHN_ID lChnId, int lStream);
    void OnPlayGroup(std::list<CHN_ID>& oChnList);
    void OnPlayView(CViewBean& oBean);
    void OnPlayPatrol(COMMON_ID lPatrolId);
    void OnPlayDragVideoChn(int pane, CHN_ID chn);
    void OnPlayCustomViewSeq(QList<COMMON_ID>& views, int interval);
    void OnPlayDefaultViewSeq(CViewBean& view, int interval);
    void OnPlayCustomSeqView(CViewBean oViewBean);
    void OnPlayDefaultSeqView(CViewBean oViewBean, std::list<CHN_ID> channels);
    void GetMultiSeqStatus(N_BOOL& running, N_BOOL& paused);
    void SetMultiSeqStatus(N_BOOL running, N_BOOL paused);

protected:
    // Called by the base once the panes exist, and to learn what the parked view will show.
    void PlayPending() override;
    void PendingView(CViewBean& view) const override;

private:
    void PlayViewPanes(const CViewBean& view);
    void PlayDefaultView(const CViewBean& view);

    CustomVideoSeqDisplay* m_pCustomSeq = nullptr;
    DefaultVideoSeqDisplay* m_pDefaultSeq = nullptr;
    int m_nMaxPaneCount = kMaxPane;
    CViewBean m_pendingView;   // played once the panes are made
};
