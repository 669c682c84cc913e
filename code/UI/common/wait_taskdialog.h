#pragma once
// Base of dialogs that run one TaskThread at a time behind a busy overlay.
#include <QDialog>
#include <QDialog>
#include <QWidget>

class TaskThread;
class WaitWidget;

class WaitTaskDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WaitTaskDialog(QWidget* parent = nullptr);
    ~WaitTaskDialog() override;

    // Takes ownership of thread in every case; refused while a job runs.
    void StartTask(TaskThread* thread);

protected:
    // Called on the GUI thread when the job has ended; thread is still alive.
    virtual void OnTaskResult(int result, TaskThread* thread);
    void showEvent(QShowEvent* event) override;

private slots:
    void OnTaskFinished();

private:
    TaskThread* m_thread = nullptr;
    WaitWidget* m_wait = nullptr;
};
