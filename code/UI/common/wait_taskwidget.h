#pragma once
// Base of pages and large widgets that run one TaskThread at a time behind a busy overlay.
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWidget>

class TaskThread;
class WaitWidget;

class WaitTaskWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WaitTaskWidget(QWidget* parent = nullptr, bool coverAll = true, bool smallGif = false);
    ~WaitTaskWidget() override;

    // Takes ownership of thread in every case; refused while a job runs.
    void StartTask(TaskThread* thread);
    // Shows (creating on first use) or hides this host's own overlay.
    void ShowWait(bool show);

    // How long the destructor waits for a running job before leaving it to delete itself.
    void SetDestroyWaitMs(int ms) { m_destroyWaitMs = ms; }

protected:
    // Called on the GUI thread when the job has ended; thread is still alive.
    virtual void OnTaskResult(int result, TaskThread* thread);

private slots:
    void OnTaskFinished();

private:
    WaitWidget* EnsureOverlay(bool small);
    void HideCoveredOverlays();

    TaskThread* m_thread = nullptr;
    WaitWidget* m_wait = nullptr;
    bool m_coverAll = true;
    bool m_small = false;
    QList<QPointer<QWidget>> m_covered;
    int m_destroyWaitMs = 20000;
};
