/*
 * Runs one TaskThread at a time for a widget, with two overlay modes. With coverAll, StartTask
 * shows a busy overlay on every visible top-level WaitTaskWidget and remembers those windows in
 * m_covered; otherwise only this widget's own overlay shows. OnTaskFinished undoes whichever was
 * done, then hands the result to OnTaskResult and deletes the thread. The destructor waits up to
 * m_destroyWaitMs for a running job, else leaves the job to delete itself.
 */
#include "wait_taskwidget.h"
#include "common_log.h"
#include "task_thread.h"
#include "wait_widget.h"
#include <QApplication>

WaitTaskWidget::WaitTaskWidget(QWidget* parent, bool coverAll, bool smallGif)
    : QWidget(parent), m_coverAll(coverAll), m_small(smallGif)
{
}

WaitTaskWidget::~WaitTaskWidget()
{
    if (m_thread) {
        disconnect(m_thread, &QThread::finished, this, &WaitTaskWidget::OnTaskFinished);
        // qMax turns a negative setting into 0 before the unsigned cast, so it cannot wrap into a
        // huge wait; for example, -5 becomes a zero-millisecond check.
        if (m_thread->wait(static_cast<unsigned long>(qMax(0, m_destroyWaitMs))))
            delete m_thread;
        else
            TaskThread::DeleteWhenFinished(m_thread); // no result for this job
        m_thread = nullptr;
        // Nobody would hide them any more, and a covered window refuses to close.
        HideCoveredOverlays();
    }
    delete m_wait;
    m_wait = nullptr;
}

// Created lazily, and the size flag counts only on first creation. If StartTask first makes a
// small overlay, a later ShowWait(true) reuses that small one.
WaitWidget* WaitTaskWidget::EnsureOverlay(bool small)
{
    if (!m_wait) {
        m_wait = new WaitWidget(small);
        m_wait->SetParentWidget(this);
    }
    return m_wait;
}

void WaitTaskWidget::StartTask(TaskThread* thread)
{
    if (!thread) {
        QV_LOG(4, "pThread is null");
        return;
    }
    if (m_thread) {
        delete thread;
        return;
    }

    if (m_coverAll) {
        const QWidgetList tops = QApplication::topLevelWidgets();
        for (QWidget* w : tops) {
            WaitTaskWidget* host = qobject_cast<WaitTaskWidget*>(w);
            // Skips top-level widgets that are not WaitTaskWidgets, are not windows, or are
            // hidden. This host itself is covered if it is a visible top-level window.
            if (!host || !w->isWindow() || w->isHidden())
                continue;
            // Kept as QPointer, so a window destroyed during the job is skipped when the overlays
            // are hidden.
            m_covered.append(w);
            host->ShowWait(true);
        }
    } else {
        WaitWidget* overlay = EnsureOverlay(m_small);
        overlay->setGeometry(0, 0, width(), height());
        overlay->show();
        overlay->raise();
    }

    m_thread = thread;
    connect(thread, &QThread::finished, this, &WaitTaskWidget::OnTaskFinished);
    thread->start(QThread::InheritPriority);
}

void WaitTaskWidget::ShowWait(bool show)
{
    if (show) {
        // ShowWait always creates the large overlay when none exists yet.
        WaitWidget* overlay = EnsureOverlay(false);
        overlay->setGeometry(0, 0, width(), height());
        overlay->show();
        overlay->raise();
    } else if (m_wait) {
        m_wait->hide();
    }
}

void WaitTaskWidget::HideCoveredOverlays()
{
    for (const QPointer<QWidget>& w : qAsConst(m_covered)) {
        if (w && w->isWindow())
            if (WaitTaskWidget* host = qobject_cast<WaitTaskWidget*>(w.data()))
                host->ShowWait(false);
    }
    m_covered.clear();
}

void WaitTaskWidget::OnTaskFinished()
{
    // In coverAll mode, this widget's own overlay was shown only if it was in the covered list, so
    // hiding that list is enough.
    if (m_coverAll)
        HideCoveredOverlays();
    else if (m_wait)
        m_wait->hide();

    if (!m_thread)
        return;
    TaskThread* thread = m_thread;
    // Ensures run() has fully returned before the result is read and the thread deleted.
    thread->wait();
    OnTaskResult(thread->GetResult(), thread);
    disconnect(thread, &QThread::finished, this, &WaitTaskWidget::OnTaskFinished);
    delete thread;
    m_thread = nullptr;
}

void WaitTaskWidget::OnTaskResult(int, TaskThread*) {}
