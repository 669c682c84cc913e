/*
 * Runs one TaskThread at a time behind a WaitWidget overlay. StartTask shows the overlay and
 * starts the job. The thread's finished signal, handled on the GUI thread, hides the overlay,
 * passes the result to OnTaskResult and deletes the thread. Destroying the dialog while a job runs
 * detaches the job instead of waiting.
 */
#include "wait_taskdialog.h"
#include "common_log.h"
#include "task_thread.h"
#include "wait_widget.h"
#include <QShowEvent>

WaitTaskDialog::WaitTaskDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogBK"));
    m_wait = new WaitWidget(false);
    m_wait->SetParentWidget(this);
}

WaitTaskDialog::~WaitTaskDialog()
{
    if (m_thread) {
        // The dialog does not wait: the job deletes itself when it ends, without a result.
        disconnect(m_thread, &QThread::finished, this, &WaitTaskDialog::OnTaskFinished);
        TaskThread::DeleteWhenFinished(m_thread);
        m_thread = nullptr;
    }
    // Deleted before QWidget's own child cleanup, so the overlay's event filter on this dialog is
    // removed while the dialog still exists.
    delete m_wait;
}

void WaitTaskDialog::StartTask(TaskThread* thread)
{
    if (!thread) {
        QV_LOG(4, "pThread is null");
        return;
    }
    if (m_thread) {
        // A second job while one runs is deleted unstarted, keeping the promise that StartTask
        // owns every thread it receives.
        delete thread;
        return;
    }
    // Sized to the dialog now; later resizes reach it through its event filter.
    m_wait->setGeometry(0, 0, width(), height());
    m_wait->show();
    m_wait->raise();

    m_thread = thread;
    connect(thread, &QThread::finished, this, &WaitTaskDialog::OnTaskFinished);
    thread->start(QThread::InheritPriority);
}

void WaitTaskDialog::OnTaskFinished()
{
    m_wait->hide();
    if (!m_thread)
        return;
    TaskThread* thread = m_thread;
    // Ensures run() has fully returned before the result is read and the thread deleted.
    thread->wait();
    OnTaskResult(thread->GetResult(), thread);
    disconnect(thread, &QThread::finished, this, &WaitTaskDialog::OnTaskFinished);
    delete thread;
    m_thread = nullptr;
}

void WaitTaskDialog::OnTaskResult(int, TaskThread*) {}

void WaitTaskDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}
