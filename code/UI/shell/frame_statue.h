#pragma once
// Status bar of the main window: latest-alarm, task and recording-download buttons and the
// logged-in user's name. Owns the task window and the multi-channel download window.
#include <QPointer>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;
class QMovie;
class QPushButton;
class MultiDownloadWindow;
class TaskWindow;

class FrameStatue : public QWidget
{
    Q_OBJECT
public:
    explicit FrameStatue(QWidget* parent = nullptr);
    ~FrameStatue() override;

    void UpdateUserName();

    // The form's widgets, by their names in the form.
    struct Form
    {
        QFrame* formStatueFrame = nullptr;
        QHBoxLayout* horizontalLayout_2 = nullptr;
        QHBoxLayout* horizontalLayout = nullptr;
        QPushButton* alarmBtn = nullptr;
        QPushButton* InfoBtn = nullptr;
        QPushButton* downBtn = nullptr;
        QLabel* lblDownloading = nullptr;
        QPushButton* multiDownBtn = nullptr;
        QLabel* user = nullptr;
    };
    Form* ui = nullptr;

    TaskWindow* GetTaskWindow() const { return m_taskWnd; }
    // Made on first use.
    MultiDownloadWindow* GetMultiDownloadWindow();
    // The login dialog's favourites signals, for the download window whenever it is made.
    void ConnectLoginSignals(QObject* loginDlg);

signals:
    void hide_frame_pop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void showDownLoadWin_slot();
    void showMultiDownLoadWin_slot();
    void OnShowTask(int lTaskType);
    void OnUpdateDownloadStatus();
    void OnHideCollect(bool hide);

private:
    void ToggleWindow(QWidget* window);
    void OpenWindow(QWidget* window);

    TaskWindow* m_taskWnd = nullptr;
    QMovie* m_movie = nullptr;
    MultiDownloadWindow* m_multiDownWnd = nullptr;
    QPointer<QObject> m_loginDlg;
    int m_collectFlag = -1;   // last favourites flag of the login dialog; -1 before any
};
