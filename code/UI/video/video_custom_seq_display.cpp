/*
 * Steps the live grid through the saved custom views. LoadViews numbers the views of kind 1 from
 * the service manager as 0, 1, 2 and so on, PlayCurrent emits the view at the current index, and
 * Start, Next, Prev and the base class timer move that index. Views are reloaded on every step, so
 * added or removed views count from the next step on.
 */
#include "video_custom_seq_display.h"
#include "CServiceManager.h"
#include "common_log.h"
#include <QTimer>
#include <list>

CustomVideoSeqDisplay::CustomVideoSeqDisplay(QObject* parent) : GridSeqBase(parent)
{
    connect(m_pTimer, &QTimer::timeout, this, &CustomVideoSeqDisplay::OnTimeout);
}


void CustomVideoSeqDisplay::LoadViews()
{
    m_mapViews.clear();
    std::list<CViewBean> views;
    CServiceManager::GetInstance()->ViewQueryElement(views, 1);
    int index = 0;
    for (const CViewBean& view : views)
        if (view.kind == 1)
            m_mapViews[index++] = view;
}

void CustomVideoSeqDisplay::Start(int interval)
{
    LoadViews();
    m_bPaused = 0;
    m_bRunning = 1;
    m_nCurIndex = 0;
    m_nInterval = interval;
    QV_LOG(2, QStringLiteral("Start  custom seq display "));
    PlayCurrent();
    m_pTimer->start(m_nInterval * 1000);
}

void CustomVideoSeqDisplay::PlayCurrent()
{
    // An index without a view (no saved custom view at all) plays an empty view record.
    CViewBean view = m_mapViews[m_nCurIndex];
    emit customseq_play_view(view);
}

void CustomVideoSeqDisplay::Step(int delta)
{
    LoadViews();
    const int count = int(m_mapViews.size());
    if (count == 0)
        return;
    // C++ % keeps the sign of a negative operand, hence the added count: with 3 views, index 0 and
    // delta -1, (-1 % 3 + 3) % 3 gives 2, the last view.
    m_nCurIndex = ((m_nCurIndex + delta) % count + count) % count;
    PlayCurrent();
    if (!m_bPaused)
        m_pTimer->start(m_nInterval * 1000);
}

void CustomVideoSeqDisplay::OnTimeout()
{
    Step(1);
}

void CustomVideoSeqDisplay::Next()
{
    Step(1);
}

void CustomVideoSeqDisplay::Prev()
{
    Step(-1);
}


void CustomVideoSeqDisplay::Stop()
{
    if (!m_bRunning)
        return;
    QV_LOG(2, QStringLiteral("Stop custom seq display"));
    m_mapViews.clear();
    ResetRun();
}
