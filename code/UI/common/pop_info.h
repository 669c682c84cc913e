#pragma once
// Non-blocking notice window at the lower right of the main window's screen: queued
// messages are shown one per 3 s beat and passed on to the history as they leave.
#include "pop_msg.h"
#include "svc_rec_common.h"
#include <QDialog>
#include <QList>
#include <QPointer>
#include <list>
#include <QDialog>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

class PopInfo : public QDialog
{
    Q_OBJECT
public:
    static PopInfo* GetInstance();
    static void DelInstance();

    // Messages waiting beyond this are passed on to the history unshown, oldest first.
    static constexpr int kMaxQueued = 1000;

    void SetMainFrame(QWidget* mainWindow, int screenWidth);
    void ShowMsg(const PopMsg& msg);
    // A failure (kind 0) or an information (kind 1) notice with this text.
    static void Fail(const QString& text);
    static void Info(const QString& text);
    void ShowBatchResult(const std::list<CBatchTaskResult>& results, bool showSuccess);

signals:
    void already_show_msg(PopMsg& msg);
    void show_history();
    void show_task(int taskType);

private slots:
    void OnTimeout();
    void on_btnHistory_clicked();
    void on_btnNext_clicked();
    void on_btnClose_clicked();
    void on_btnOpen_clicked();

private:
    explicit PopInfo(QWidget* parent = nullptr);
    ~PopInfo() override;

    static PopInfo* s_instance;

    QPushButton* m_btnClose = nullptr;
    QPushButton* m_icon = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_text = nullptr;
    QPushButton* m_btnOpen = nullptr;
    QPushButton* m_btnHistory = nullptr;
    QPushButton* m_btnNext = nullptr;

    QList<PopMsg> m_queue;
    QTimer* m_timer = nullptr;
    QString m_openPath;
    int m_taskType = -1;
    QPointer<QWidget> m_mainWindow;
    QByteArray m_openFile;
    int m_screenWidth = 0;
};
