/*
 * Builds the status bar in code, then ties its buttons to two windows: the task window, made at
 * construction, and the multi-channel download window, made on first use. Opening either window
 * through OpenWindow also emits hide_frame_pop. While the task window reports a running task, an
 * animated label replaces the task button, and clicking the label toggles the task window through
 * the event filter. The login dialog's favourites flag is recorded as it arrives, so a download
 * window made later can be brought to the same state.
 */
#include "frame_statue.h"
#include "download_multi_chn_panel.h"
#include "multi_download_window.h"
#include "pop_info.h"
#include "task_window.h"
#include "CServiceManager.h"
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

FrameStatue::FrameStatue(QWidget* parent) : QWidget(parent), ui(new Form)
{
    // 1. the form
    setObjectName(QStringLiteral("FrameStatue"));
    // Height is held between 33 and 35 pixels while the width expands.
    resize(860, 35);
    setMinimumHeight(33);
    setMaximumHeight(35);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setAttribute(Qt::WA_StyledBackground, true);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    ui->formStatueFrame = new QFrame(this);
    ui->formStatueFrame->setObjectName(QStringLiteral("formStatueFrame"));
    ui->formStatueFrame->setFrameShape(QFrame::StyledPanel);
    ui->formStatueFrame->setFrameShadow(QFrame::Raised);
    verticalLayout->addWidget(ui->formStatueFrame);
    ui->horizontalLayout_2 = new QHBoxLayout(ui->formStatueFrame);
    ui->horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    ui->horizontalLayout_2->setContentsMargins(0, 0, 15, 0);
    auto button = [this](const char* name, const QString& tip) {
        auto* b = new QPushButton(ui->formStatueFrame);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        ui->horizontalLayout_2->addWidget(b);
        return b;
    };
    ui->alarmBtn = button("alarmBtn", tr("Latest Alarm"));
    ui->InfoBtn = button("InfoBtn", tr("Message"));
    ui->downBtn = button("downBtn", tr("Task Management"));
    ui->lblDownloading = new QLabel(ui->formStatueFrame);
    ui->lblDownloading->setObjectName(QStringLiteral("lblDownloading"));
    ui->lblDownloading->setCursor(Qt::PointingHandCursor);
    ui->horizontalLayout_2->addWidget(ui->lblDownloading);
    ui->multiDownBtn = button("multiDownBtn", tr("Recording Download"));
    // The expanding spacer pushes the user name to the right end.
    ui->horizontalLayout_2->addItem(new QSpacerItem(508, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->horizontalLayout = new QHBoxLayout;
    ui->horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    ui->horizontalLayout->setSpacing(5);
    ui->user = new QLabel(ui->formStatueFrame);
    ui->user->setObjectName(QStringLiteral("user"));
    ui->user->setTextFormat(Qt::PlainText);
    ui->user->setText(QStringLiteral("Admin"));
    ui->horizontalLayout->addWidget(ui->user);
    ui->horizontalLayout_2->addLayout(ui->horizontalLayout);
    // Slots are matched against the object names set so far; the three buttons are renamed only
    // after this call.
    QMetaObject::connectSlotsByName(this);

    ui->alarmBtn->setObjectName(QStringLiteral("FrameAlarm"));
    ui->downBtn->setObjectName(QStringLiteral("FrameTask"));
    ui->multiDownBtn->setObjectName(QStringLiteral("MultiDown"));
    ui->InfoBtn->hide();

    // 2.
    connect(ui->downBtn, &QPushButton::clicked, this, &FrameStatue::showDownLoadWin_slot);
    connect(ui->multiDownBtn, &QPushButton::clicked, this, &FrameStatue::showMultiDownLoadWin_slot);

    // 3.
    m_taskWnd = new TaskWindow(this);
    m_taskWnd->hide();

    // 4.
    m_movie = new QMovie(QStringLiteral(":/pic/gif/downloading.gif"));
    ui->lblDownloading->setMovie(m_movie);
    m_movie->start();
    ui->lblDownloading->hide();
    ui->lblDownloading->installEventFilter(this);

    // 5.
    UpdateUserName();

    // 6.
    connect(PopInfo::GetInstance(), &PopInfo::show_task, this, &FrameStatue::OnShowTask);
    connect(m_taskWnd, &TaskWindow::update_status, this, &FrameStatue::OnUpdateDownloadStatus);
}

// The movie and the lazily made window are deleted here explicitly; deleting a child widget first
// also takes it out of this widget's children.
FrameStatue::~FrameStatue()
{
    delete m_movie;
    delete m_taskWnd;
    delete m_multiDownWnd;
    delete ui;
}

void FrameStatue::UpdateUserName()
{
    CUserBean user;
    CServiceManager::GetInstance()->SessionQueryUserInfo(user);
    // Records are UTF-8.
    ui->user->setText(QString::fromStdString(user.userName));
}

// Later calls return the same window. The first call connects the window to any login dialog still
// alive and replays the last favourites flag: 1 hides the collect panel, 0 shows it, and -1 sends
// nothing.
MultiDownloadWindow* FrameStatue::GetMultiDownloadWindow()
{
    if (m_multiDownWnd)
        return m_multiDownWnd;
    m_multiDownWnd = new MultiDownloadWindow(this);
    m_multiDownWnd->hide();
    if (m_loginDlg)
        m_multiDownWnd->ConnectLoginSignals(m_loginDlg);
    if (m_collectFlag >= 0) {
        // The login that has already happened, as the window would have heard it.
        const bool hide = m_collectFlag == 1;
        // Called by name, so these slots are looked up only at run time.
        QMetaObject::invokeMethod(m_multiDownWnd, "OnHideShowCollectPanel", Q_ARG(bool, hide));
        QMetaObject::invokeMethod(m_multiDownWnd->ui->oGroupPanel, "OnShowColFlag", Q_ARG(bool, hide));
    }
    return m_multiDownWnd;
}

// A null dialog is ignored. The QPointer becomes null if the dialog is destroyed, and
// GetMultiDownloadWindow then skips connecting.
void FrameStatue::ConnectLoginSignals(QObject* loginDlg)
{
    if (!loginDlg)
        return;
    m_loginDlg = loginDlg;
    connect(loginDlg, SIGNAL(hide_collect(bool)), this, SLOT(OnHideCollect(bool)));
    if (m_multiDownWnd)
        m_multiDownWnd->ConnectLoginSignals(loginDlg);
}

void FrameStatue::OnHideCollect(bool hide)
{
    m_collectFlag = hide ? 1 : 0;
}

void FrameStatue::OpenWindow(QWidget* window)
{
    window->show();
    window->setWindowState(window->windowState() | Qt::WindowActive);
    emit hide_frame_pop();
}

void FrameStatue::ToggleWindow(QWidget* window)
{
    if (window->isHidden())
        OpenWindow(window);
    else
        window->hide();
}

void FrameStatue::showDownLoadWin_slot()
{
    ToggleWindow(m_taskWnd);
}

void FrameStatue::showMultiDownLoadWin_slot()
{
    ToggleWindow(GetMultiDownloadWindow());
}

// Returns false so the label still receives every event it is sent.
bool FrameStatue::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->lblDownloading && event->type() == QEvent::MouseButtonPress)
        ToggleWindow(m_taskWnd);
    return false;
}

// Always opens the window on the requested tab, even if it is already shown.
void FrameStatue::OnShowTask(int lTaskType)
{
    m_taskWnd->ShowTab(lTaskType);
    OpenWindow(m_taskWnd);
}

// Swaps only when the visible widget disagrees with the task state. isVisible is false while the
// status bar itself is hidden, so neither branch runs then.
void FrameStatue::OnUpdateDownloadStatus()
{
    const bool running = m_taskWnd->HasRunningTask();
    if (running && ui->downBtn->isVisible()) {
        ui->downBtn->hide();
        ui->lblDownloading->show();
    } else if (!running && ui->lblDownloading->isVisible()) {
        ui->downBtn->show();
        ui->lblDownloading->hide();
    }
}
