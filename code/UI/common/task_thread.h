#pragma once
// Base of the one-off jobs run behind a waiting overlay (WaitTaskWidget, WaitTaskDialog).
#include <QThread>

class TaskThread : public QThread
{
    Q_OBJECT
public:
    explicit TaskThread(QObject* parent = nullptr);
    ~TaskThread() override;

    // The value DoTask returned; read by the host once the thread has finished.
    int GetResult() const { return m_result; }

    // Deletes a thread that may still run: at once when it has finished, else when it
    // finishes (on the thread object's own thread). Hosts use it when they go away
    // during a job.
    static void DeleteWhenFinished(TaskThread* thread);

protected:
    void run() override;
    virtual int DoTask() = 0;

private:
    int m_result = 0;
};
