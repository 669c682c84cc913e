/*
 * Pages the live grid through channel ids. LoadChannels numbers the members of every group from
 * the service manager, keeping those whose rights have bit 0x1 set. PlayPage emits one page
 * starting at the current index together with the stored view, and each step moves the index by a
 * whole page. The list is reloaded on every step.
 */
#include "video_default_seq_display.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_log.h"
#include <QTimer>

DefaultVideoSeqDisplay::DefaultVideoSeqDisplay(QObject* parent) : GridSeqBase(parent)
{
    connect(m_pTimer, &QTimer::timeout, this, &DefaultVideoSeqDisplay::OnTimeout);
}


void DefaultVideoSeqDisplay::LoadChannels()
{
    m_mapChannels.clear();
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<CGroupBean> groups;
    svc->GroupQueryElement(groups, 0);
    int index = 0;
    for (const CGroupBean& group : groups) {
        for (const CGroupMember& member : group.members) {
            CChannelBean chn;
            svc->GetChnInfo(member.id, chn);
            // A channel listed in two groups gets two indices, so it can appear twice in one pass.
            if (chn.rights & 0x1)
                m_mapChannels[index++] = member.id;
        }
    }
}

void DefaultVideoSeqDisplay::Start(CViewBean& view, int interval)
{
    LoadChannels();
    m_bPaused = 0;
    m_bRunning = 1;
    m_nCurIndex = 0;
    m_oView = view;
    m_nInterval = interval;
    m_nPanesPerPage = CCommonUtil::GetWndCountByViewLayout(tagVideoLayout(view.layout));
    QV_LOG(2, QStringLiteral("Start  default seq display "));
    // With no channel, nothing plays and the timer stays off, although the sequence already counts
    // as running.
    if (m_mapChannels.empty())
        return;
    PlayPage();
    m_pTimer->start(m_nInterval * 1000);
}

void DefaultVideoSeqDisplay::PlayPage()
{
    const int count = int(m_mapChannels.size());
    std::list<CHN_ID> page;
    for (int i = 0; i < m_nPanesPerPage && i < count; ++i)
        page.push_back(m_mapChannels[(count + m_nCurIndex + i) % count]);
    emit defalutseq_play_chnlist(m_oView, page);
}

void DefaultVideoSeqDisplay::Step(int forward)
{
    LoadChannels();
    const int count = int(m_mapChannels.size());
    if (m_nPanesPerPage >= count)
        return;   // everything fits on one page
    const int step = forward ? m_nPanesPerPage : -m_nPanesPerPage;
    m_nCurIndex = ((m_nCurIndex + step) % count + count) % count;
    PlayPage();
    if (!m_bPaused)
        m_pTimer->start(m_nInterval * 1000);
}

void DefaultVideoSeqDisplay::OnTimeout()
{
    Step(1);
}

void DefaultVideoSeqDisplay::Next()
{
    Step(1);
}

void DefaultVideoSeqDisplay::Prev()
{
    Step(0);
}


void DefaultVideoSeqDisplay::Stop()
{
    if (!m_bRunning)
        return;
    QV_LOG(2, QStringLiteral("Stop default seq display"));
    m_mapChannels.clear();
    ResetRun();
}
