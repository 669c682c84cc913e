#include "task_thread.h"

TaskThread::TaskThread(QObject* parent) : QThread(parent) {}

TaskThread::~TaskThread() = default;

void TaskThread::run()
{
    m_result = DoTask();
}

void TaskThread::DeleteWhenFinished(TaskThread* thread)
{
    if (!thread)
        return;
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // It may have finished before the connection was made; a pending deleteLater
    // is dropped when the object is deleted here.
    if (thread->isFinished() || !thread->isRunning()) {
        thread->wait();
        delete thread;
    }
}
