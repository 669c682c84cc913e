/*
 * Plays live video on a grid of panes from channel, stream, group, saved view, patrol and
 * channel-list requests, and runs the custom and default view sequences. Most requests start with
 * ResetScreenState, which stops both sequences, resets the base grid and asks for a selection
 * refresh. The sequences' own view signals skip that reset, so the sequence that sent them keeps
 * running. A view whose grid is not built yet is parked in m_pendingView until the base calls
 * PlayPending, and PendingView reports what that parked view will put on each pane.
 */
#include "live_video_manager.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "video_custom_seq_display.h"
#include "video_default_seq_display.h"
#include "video_layout_manager.h"
#include "video_play.h"
#include "video_seq_display.h"
#include <algorithm>

namespace {

// Stops the pane's camera sequence before a new live channel replaces it; a pane whose sequence
// has no patrol id above zero is left alone.
void StopPanePatrol(VideoPlay* p)
{
    VideoSeqDisplay* seq = p->GetSeqDisplay();
    if (seq && seq->PatrolId() > 0)
        seq->Stop();
}

} // namespace

// Both sequence displays are children of this manager. Their view signals come back to
// OnPlayCustomSeqView and OnPlayDefaultSeqView, which play each step without resetting the screen.
LiveVideoManager::LiveVideoManager(QWidget* parent)
    : VideoManager(parent), m_pCustomSeq(new CustomVideoSeqDisplay(this)),
      m_pDefaultSeq(new DefaultVideoSeqDisplay(this))
{
    connect(m_pCustomSeq, &CustomVideoSeqDisplay::customseq_play_view, this, &LiveVideoManager::OnPlayCustomSeqView);
    connect(m_pDefaultSeq, &DefaultVideoSeqDisplay::defalutseq_play_chnlist, this,
            &LiveVideoManager::OnPlayDefaultSeqView);
}

// Deleting a Qt child removes it from its parent's child list, so the base QObject cleanup does
// not reach these two again.
LiveVideoManager::~LiveVideoManager()
{
    delete m_pCustomSeq;
    m_pCustomSeq = nullptr;
    delete m_pDefaultSeq;
    m_pDefaultSeq = nullptr;
}

// Invalid pane numbers are dropped before the base is called. The live-only links added after the
// base ones cover dropped groups and channels, and reading or changing the sequence state from a
// pane.
void LiveVideoManager::ConnectPane(int pane)
{
    if (!CheckPane(pane))
        return;
    VideoManager::ConnectPane(pane);
    VideoPlay* p = Pane(pane);
    connect(p, &VideoPlay::play_group, this, &LiveVideoManager::OnPlayGroup);
    connect(p, &VideoPlay::play_videochn, this, &LiveVideoManager::OnPlayDragVideoChn);
    connect(p, &VideoPlay::sigGetMultiSeqStatus, this, &LiveVideoManager::GetMultiSeqStatus);
    connect(p, &VideoPlay::sigSetMultiSeqStatus, this, &LiveVideoManager::SetMultiSeqStatus);
    // No page takes a live pane's Download or clip marks: the pane answers them itself.
    connect(p, &VideoPlay::download_event, p, &VideoPlay::OpenDownload);
    connect(p, &VideoPlay::record_cut, p, &VideoPlay::MarkLiveCut);
}

void LiveVideoManager::ResetScreenState()
{
    // Stopping the sequences first means none is running once the grid is reset; the refresh is
    // emitted last, so listeners see the reset state.
    StopMultiSeq();
    VideoManager::ResetScreenState();
    emit sel_pane_refresh();
}

// Plays the chosen stream on the pane GetFreePane picks and records that single channel in the
// history. If CheckPane rejects the pane number, the screen is still reset but nothing plays.
void LiveVideoManager::OnPlayStream(CHN_ID lChnId, int lStream)
{
    ResetScreenState();
    const int pane = GetFreePane();
    if (!CheckPane(pane))
        return;
    Pane(pane)->StopAndPlayLive(lChnId, lStream);
    std::list<CHN_ID> history{lChnId};
    emit record_history(history);
}

// Works like OnPlayStream with stream 255, except that the channel is not added to the history.
void LiveVideoManager::OnPlayHistory(CHN_ID lChnId)
{
    ResetScreenState();
    const int pane = GetFreePane();
    if (!CheckPane(pane))
        return;
    Pane(pane)->StopAndPlayLive(lChnId, 255);
}

void LiveVideoManager::OnPlayPatrol(COMMON_ID lPatrolId)
{
    ResetScreenState();
    const int pane = GetFreePane();
    if (!CheckPane(pane))
        return;
    Pane(pane)->PlayPatrol(lPatrolId);
}

// Plays a channel dropped on a given pane. The reset comes before the pane check, so even a
// rejected pane number clears the screen state.
void LiveVideoManager::OnPlayDragVideoChn(int pane, CHN_ID chn)
{
    ResetScreenState();
    if (!CheckPane(pane))
        return;
    Pane(pane)->StopAndPlayLive(chn, 255);
    std::list<CHN_ID> history{chn};
    emit record_history(history);
}

// An empty list returns before the reset and leaves the screen as it was. The layout is chosen for
// at most m_nMaxPaneCount channels. With a cap of 9 and 12 channels, n is 9, panes 0 to 8 play the
// first nine, and the whole list of 12 goes to the history. With 4 channels, panes 0 to 3 play and
// panes 4 to 8 stop.
void LiveVideoManager::OnPlayGroup(std::list<CHN_ID>& oChnList)
{
    if (oChnList.empty())
        return;
    ResetScreenState();
    const int n = std::min<int>(m_nMaxPaneCount, int(oChnList.size()));
    SetPaneLayout(LayoutManager::GetLayoutByCount(n));
    // Draws the new layout at once, before the panes start playing.
    repaint();
    auto next = oChnList.begin();
    for (int i = 0; i < m_nMaxPaneCount && i < kMaxPane; ++i) {
        VideoPlay* p = Pane(i);
        if (!p)
            continue;
        if (next != oChnList.end()) {
            StopPanePatrol(p);
            p->PlayLive(*next, 255);
            ++next;
        } else {
            p->StopPlay();
        }
    }
    emit record_history(oChnList);
}

// The layout is set and stored as the screen's last state before deciding whether to play now or
// later, so the stored state is written even when playing waits for the panes.
void LiveVideoManager::OnPlayView(CViewBean& oBean)
{
    ResetScreenState();
    SetPaneLayout(VIDEO_LAYOUT_E(oBean.layout));
    CServiceManager::GetInstance()->SetLastScreenState(ScreenId(), CurLayout(), oBean.id);
    if (PanesPending()) {
        // A grid not shown yet: its panes are made, and the view played, when it is shown or
        // a pane is asked for.
        m_pendingView = oBean;
        m_bPlayPending = true;
        return;
    }
    PlayViewPanes(oBean);
}

// Takes the parked view and clears m_pendingView before playing, so the slot holds a default view
// again while the panes start.
void LiveVideoManager::PlayPending()
{
    const CViewBean view = m_pendingView;
    m_pendingView = CViewBean();
    PlayViewPanes(view);
}

// Builds the pane map that the pending view will produce without touching any pane, following the
// rules of PlayViewPanes and PlayDefaultView. count is the smallest of the layout's window count,
// m_nMaxPaneCount and kMaxPane; for example, a 4-window layout with a cap of 9 gives 4.
void LiveVideoManager::PendingView(CViewBean& out) const
{
    // As PlayViewPanes plays it and the panes then report it.
    const CViewBean& view = m_pendingView;
    out.panes.clear();
    const int n = CCommonUtil::GetWndCountByViewLayout(tagVideoLayout(view.layout));
    const int count = std::min(n, std::min(m_nMaxPaneCount, int(kMaxPane)));
    // A kind 0 view lists group channels in group order and skips those whose rights lack bit 0x1.
    // Only channels that pass use up a pane index.
    if (view.kind == 0) {
        CServiceManager* svc = CServiceManager::GetInstance();
        std::list<CGroupBean> groups;
        svc->GroupQueryElement(groups, 0);
        int i = 0;
        for (const CGroupBean& group : groups) {
            for (const CGroupMember& member : group.members) {
                if (i >= count)
                    return;
                CChannelBean chn;
                svc->GetChnInfo(member.id, chn);
                if (!(chn.rights & 0x1))
                    continue;
                CViewRes res;
                res.channelId = member.id;
                res.stream = 255;
                out.panes[i++] = res;
            }
        }
        return;
    }
    // Other kinds copy entries by pane index. A missing index, or a channel entry with an id below
    // 1, leaves that index out of the map.
    for (int i = 0; i < count; ++i) {
        const auto it = view.panes.find(i);
        if (it == view.panes.end() || (it->second.kind == 0 && it->second.channelId < 1))
            continue;
        CViewRes res;
        // A kind 1 entry carries only its sequence id; entries of other kinds carry their channel,
        // stream and device code.
        if (it->second.kind == 1) {
            res.kind = 1;
            res.seqId = it->second.seqId;
        } else {
            res.channelId = it->second.channelId;
            res.stream = it->second.stream;
            res.deviceCode = it->second.deviceCode;
        }
        out.panes[i] = res;
    }
}

// Kind 0 views are built from the groups. Any other view plays its own entry on each pane and
// stops every other pane.
void LiveVideoManager::PlayViewPanes(const CViewBean& oBean)
{
    if (oBean.kind == 0) {
        PlayDefaultView(oBean);
        return;
    }
    const int n = CCommonUtil::GetWndCountByViewLayout(tagVideoLayout(oBean.layout));
    for (int i = 0; i < m_nMaxPaneCount && i < kMaxPane; ++i) {
        VideoPlay* p = Pane(i);
        if (!p)
            continue;
        auto it = oBean.panes.find(i);
        // A pane stops when it lies beyond the layout's windows, has no entry, or has a channel
        // entry whose id is below 1.
        if (i >= n || it == oBean.panes.end() || (it->second.kind == 0 && it->second.channelId < 1)) {
            p->StopPlay();
            continue;
        }
        StopPanePatrol(p);
        CViewRes res = it->second;
        p->PlayViewRes(res);
    }
}

// Stops every pane, then fills panes from index 0 with group channels in order until the layout's
// window count is reached. For a 4-window layout with groups [1,2] and [3,4,5], where channel 2
// lacks rights bit 0x1, panes 0 to 3 play channels 1, 3, 4 and 5.
void LiveVideoManager::PlayDefaultView(const CViewBean& view)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    const int n = CCommonUtil::GetWndCountByViewLayout(tagVideoLayout(view.layout));
    std::list<CGroupBean> groups;
    svc->GroupQueryElement(groups, 0);
    for (int i = 0; i < m_nMaxPaneCount && i < kMaxPane; ++i)
        if (VideoPlay* p = Pane(i))
            p->StopPlay();
    int i = 0;
    for (const CGroupBean& group : groups) {
        for (const CGroupMember& member : group.members) {
            if (i >= n)
                return;
            CChannelBean chn;
            svc->GetChnInfo(member.id, chn);
            if (!(chn.rights & 0x1))
                continue;
            if (VideoPlay* p = Pane(i))
                p->StopAndPlayLive(member.id, 255);
            ++i;
        }
    }
}

// Plays channel i on pane i and stops the panes past the end of the list.
void LiveVideoManager::PlayChnList(QList<CHN_ID>& channels)
{
    ResetScreenState();
    for (int i = 0; i < m_nMaxPaneCount && i < kMaxPane; ++i) {
        VideoPlay* p = Pane(i);
        if (!p)
            continue;
        if (i < channels.size())
            p->PlayLive(channels[i], 255);
        else
            p->StopPlay();
    }
}

// True while either sequence runs. The step, pause and stop calls below act on each sequence that
// is running, so both are driven if both run.
bool LiveVideoManager::IsMultiSeqRunning() const
{
    return m_pCustomSeq->IsRunning() || m_pDefaultSeq->IsRunning();
}

bool LiveVideoManager::IsMultiSeqPaused() const
{
    return m_pCustomSeq->IsPaused() || m_pDefaultSeq->IsPaused();
}

void LiveVideoManager::NextMultiSeq()
{
    if (m_pCustomSeq->IsRunning())
        m_pCustomSeq->Next();
    if (m_pDefaultSeq->IsRunning())
        m_pDefaultSeq->Next();
}

void LiveVideoManager::PrevMultiSeq()
{
    if (m_pCustomSeq->IsRunning())
        m_pCustomSeq->Prev();
    if (m_pDefaultSeq->IsRunning())
        m_pDefaultSeq->Prev();
}

void LiveVideoManager::ToggleMultiSeqPause()
{
    if (m_pCustomSeq->IsRunning())
        m_pCustomSeq->TogglePause();
    if (m_pDefaultSeq->IsRunning())
        m_pDefaultSeq->TogglePause();
}

// ResetScreenState calls this, so every screen reset ends any running sequence.
void LiveVideoManager::StopMultiSeq()
{
    if (m_pCustomSeq->IsRunning())
        m_pCustomSeq->Stop();
    if (m_pDefaultSeq->IsRunning())
        m_pDefaultSeq->Stop();
}

// Resets the screen first, which also stops any sequence already running, and then starts the
// custom sequence with the given interval.
void LiveVideoManager::OnPlayCustomViewSeq(QList<COMMON_ID>& views, int interval)
{
    Q_UNUSED(views);   // the sequence reads every saved custom view itself
    ResetScreenState();
    m_pCustomSeq->Start(interval);
    emit sel_pane_refresh();
}

// Uses the same order as the custom sequence, but starts the default sequence from the given view.
void LiveVideoManager::OnPlayDefaultViewSeq(CViewBean& view, int interval)
{
    ResetScreenState();
    m_pDefaultSeq->Start(view, interval);
    emit sel_pane_refresh();
}

// Plays one step of the custom sequence. ResetScreenState is not called here, since it would stop
// the sequence that sent the step. All panes stop first, then each index within the layout's
// window count plays its entry, and the played view is announced through setCurPlayView.
void LiveVideoManager::OnPlayCustomSeqView(CViewBean oViewBean)
{
    SetPaneLayout(VIDEO_LAYOUT_E(oViewBean.layout));
    CServiceManager::GetInstance()->SetLastScreenState(ScreenId(), CurLayout(), oViewBean.id);
    for (int i = 0; i < m_nMaxPaneCount && i < kMaxPane; ++i)
        if (VideoPlay* p = Pane(i))
            p->StopPlay();
    const int n = CCommonUtil::GetWndCountByViewLayout(tagVideoLayout(oViewBean.layout));
    for (int i = 0; i < kMaxPane; ++i) {
        VideoPlay* p = Pane(i);
        if (!p)
            continue;
        auto it = oViewBean.panes.find(i);
        if (i >= n || it == oViewBean.panes.end())
            p->StopPlay();
        else
            p->PlayViewRes(it->second);
    }
    emit setCurPlayView(oViewBean);
}

// Plays one step of the default sequence by sending channel k to pane k. Panes past the end of the
// channel list are not touched.
void LiveVideoManager::OnPlayDefaultSeqView(CViewBean oViewBean, std::list<CHN_ID> channels)
{
    SetPaneLayout(VIDEO_LAYOUT_E(oViewBean.layout));
    CServiceManager::GetInstance()->SetLastScreenState(ScreenId(), CurLayout(), oViewBean.id);
    int k = 0;
    for (CHN_ID chn : channels) {
        if (VideoPlay* p = Pane(k))
            p->StopAndPlayLive(chn, 255);
        ++k;
    }
}

// Answers a pane's query through its reference parameters, as 1 or 0.
void LiveVideoManager::GetMultiSeqStatus(N_BOOL& running, N_BOOL& paused)
{
    running = IsMultiSeqRunning() ? 1 : 0;
    paused = IsMultiSeqPaused() ? 1 : 0;
}

// Acts only while a sequence runs. A running value of 0 stops the sequences, and a nonzero paused
// value pauses them if they are not paused yet. The refresh is emitted in every case.
void LiveVideoManager::SetMultiSeqStatus(N_BOOL running, N_BOOL paused)
{
    if (IsMultiSeqRunning()) {
        if (running == 0)
            StopMultiSeq();
        if (paused && !IsMultiSeqPaused())
            ToggleMultiSeqPause();
    }
    emit sel_pane_refresh();
}
