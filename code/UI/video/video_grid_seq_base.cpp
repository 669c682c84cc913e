/*
 * Owns the dwell timer, which is created without a parent and deleted by hand. Pausing stops the
 * timer, and resuming restarts a full interval, converted to milliseconds.
 */
#include "video_grid_seq_base.h"
#include <QTimer>

GridSeqBase::GridSeqBase(QObject* parent) : QObject(parent), m_pTimer(new QTimer)
{
}

GridSeqBase::~GridSeqBase()
{
    delete m_pTimer;
}

void GridSeqBase::TogglePause()
{
    if (!m_bRunning)
        return;
    m_bPaused = m_bPaused ? 0 : 1;
    if (!m_bPaused)
        m_pTimer->start(m_nInterval * 1000);
    else
        m_pTimer->stop();
}

void GridSeqBase::ResetRun()
{
    m_nCurIndex = 0;
    m_bPaused = 0;
    m_bRunning = 0;
    m_pTimer->stop();
}
