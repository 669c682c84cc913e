/*
 * Shows a frameless, always-on-top notice at the lower right of the main window's screen, fed from
 * a queue of PopMsg. ShowMsg queues a message and, when the window is hidden, places and opens it;
 * OnTimeout then shows the oldest queued message every three seconds and hides the window once the
 * queue is empty. Each message leaving the queue is emitted as already_show_msg. ShowMsg drops
 * messages until SetMainFrame has given it a main window.
 */
#include "pop_info.h"
#include "CCommonUtil.h"
#include "common_log.h"
#include "txt_errcode.h"
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 324;
constexpr int kHeight = 171;
const char* const kAlarmStyle = "QPushButton{background-image: url(:/pic/status/msg_alarm.png);border: 0px;}";
const char* const kInfoStyle = "QPushButton{background-image: url(:/pic/status/msg_info.png);border: 0px;}";

// Grows the window upward from its usual size when the text needs more lines, so that no
// text is cut; the lower edge stays where it was placed.
void fitToText(QDialog* window, QLabel* text)
{
    auto* body = window->findChild<QFrame*>(QStringLiteral("InfoBody"));
    if (!body)
        return;
    const int bottom = window->geometry().bottom();
    body->setFixedSize(kWidth, kHeight);
    body->layout()->invalidate();
    body->layout()->activate();
    // Needed wrapped height minus current label height: a text needing 80 pixels in a 48-pixel
    // label adds 32, so the body becomes 171 + 32 = 203 high.
    const int lacking = text->heightForWidth(text->width()) - text->height();
    if (lacking > 0)
        body->setFixedSize(kWidth, kHeight + lacking);
    window->layout()->invalidate();
    window->layout()->activate();
    window->resize(body->size());
    // bottom() is inclusive, hence the +1: a 203-high window whose bottom was 1079 moves to y 877.
    window->move(window->x(), bottom - window->height() + 1);
}
} // namespace

PopInfo* PopInfo::s_instance = nullptr;

PopInfo* PopInfo::GetInstance()
{
    if (!s_instance)
        s_instance = new PopInfo(nullptr);
    return s_instance;
}

void PopInfo::DelInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

PopInfo::PopInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PopInfo"));
    setWindowModality(Qt::WindowModal);
    resize(kWidth, kHeight);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* body = new QFrame(this);
    body->setObjectName(QStringLiteral("InfoBody"));
    body->setFixedSize(kWidth, kHeight);
    outer->addWidget(body);

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(10, 0, 0, 10);

    auto* top = new QHBoxLayout();
    top->addStretch();
    m_btnClose = new QPushButton(body);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    top->addWidget(m_btnClose);
    column->addLayout(top);

    auto* middle = new QHBoxLayout();
    middle->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout();
    left->setContentsMargins(9, 0, 0, 0);
    left->addItem(new QSpacerItem(20, 24, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_icon = new QPushButton(body);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setFixedSize(32, 32);
    left->addWidget(m_icon);
    left->addStretch();
    auto* right = new QVBoxLayout();
    right->setContentsMargins(17, 0, 0, 0);
    right->addStretch();
    m_time = new QLabel(body);
    m_time->setObjectName(QStringLiteral("time"));
    right->addWidget(m_time);
    m_text = new QLabel(body);
    m_text->setObjectName(QStringLiteral("Infolabel"));
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    right->addWidget(m_text);
    auto* openRow = new QHBoxLayout();
    openRow->addStretch();
    m_btnOpen = new QPushButton(tr("Open Folder"), body);
    m_btnOpen->setObjectName(QStringLiteral("btnOpen"));
    m_btnOpen->setCursor(Qt::PointingHandCursor);
    openRow->addWidget(m_btnOpen);
    openRow->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    right->addLayout(openRow);
    right->addStretch();
    middle->addLayout(left);
    middle->addLayout(right);
    column->addLayout(middle);

    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(5);
    bottom->setContentsMargins(0, 0, 8, 0);
    bottom->addStretch();
    m_btnHistory = new QPushButton(tr("History"), body);
    m_btnHistory->setObjectName(QStringLiteral("btnHistory"));
    m_btnHistory->setFixedSize(60, 25);
    bottom->addWidget(m_btnHistory);
    m_btnNext = new QPushButton(tr("Next"), body);
    m_btnNext->setObjectName(QStringLiteral("btnNext"));
    m_btnNext->setFixedSize(60, 25);
    bottom->addWidget(m_btnNext);
    column->addLayout(bottom);

    // Binds the four on_..._clicked slots while the buttons still carry those names; the renames
    // below leave the connections in place.
    QMetaObject::connectSlotsByName(this);

    m_btnClose->setObjectName(QStringLiteral("PopFrameClosed"));
    m_btnOpen->setObjectName(QStringLiteral("CommandLinkBtn"));
    m_time->setObjectName(QStringLiteral("Infolabel"));
    m_btnNext->setObjectName(QStringLiteral("btnStep"));
    m_btnHistory->setObjectName(QStringLiteral("btnOk"));

    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_TranslucentBackground);

    m_timer = new QTimer(this);
    // Repeats, so a new message replaces the shown one every three seconds until OnTimeout finds
    // the queue empty and stops it.
    m_timer->setInterval(3000);
    m_timer->setSingleShot(false);
    connect(m_timer, &QTimer::timeout, this, &PopInfo::OnTimeout);
}

PopInfo::~PopInfo() = default;

void PopInfo::SetMainFrame(QWidget* mainWindow, int screenWidth)
{
    m_mainWindow = mainWindow;
    m_screenWidth = screenWidth;
}

void PopInfo::ShowMsg(const PopMsg& msg)
{
    if (!m_mainWindow) {
        QV_LOG(4, "pMainFrame is null");
        return;
    }
    m_queue.append(msg);
    while (m_queue.size() > kMaxQueued) {
        PopMsg dropped = m_queue.takeFirst();
        emit already_show_msg(dropped);
    }

    // While the window is up the new message just waits its turn, and Next is refreshed to allow
    // stepping to it.
    if (!isHidden()) {
        m_btnNext->setEnabled(!m_queue.isEmpty());
        return;
    }

    const QScreen* screen = m_mainWindow->screen();
    const QRect a = screen ? screen->availableGeometry() : QRect();
    // Lower-right corner, right() and bottom() being inclusive: with 1920x1040 available from
    // (0,0) and a 324x171 window, x = 1919 - 324 + 1 = 1596 and y = 1039 - 171 + 1 = 869.
    int x = a.right() - width() + 1;
    const int y = a.bottom() - height() + 1;
    if (QCursor::pos().x() > m_screenWidth && a.left() == 0)
        x += m_screenWidth;
    move(x, y);

    // open() shows the dialog without blocking; calling OnTimeout now puts up the first message at
    // once instead of after three seconds.
    open();
    m_timer->start();
    OnTimeout();
    repaint();
}

void PopInfo::OnTimeout()
{
    if (m_queue.isEmpty()) {
        hide();
        m_timer->stop();
        return;
    }
    // The shown message leaves the queue, so the queue holds only messages still to come and Next
    // is enabled only while one waits.
    PopMsg msg = m_queue.takeFirst();
    m_text->setText(msg.text);
    m_time->setText(msg.time);
    m_btnNext->setEnabled(!m_queue.isEmpty());
    m_icon->setStyleSheet(QLatin1String(msg.type == 0 ? kAlarmStyle : kInfoStyle));
    // Only types 2 and 3 offer the open button and update the stored path, file and task type;
    // other types leave those values as they were.
    if (msg.type == 2 || msg.type == 3) {
        m_btnOpen->setText(msg.type == 2 ? tr("Open Folder") : tr("View Task"));
        m_btnOpen->show();
        m_openPath = QString::fromUtf8(msg.path);
        m_openFile = msg.file;
        m_taskType = msg.taskType;
    } else {
        m_btnOpen->hide();
    }
    fitToText(this, m_text);
    emit already_show_msg(msg);
}

void PopInfo::on_btnHistory_clicked()
{
    emit show_history();
}

void PopInfo::on_btnNext_clicked()
{
    m_timer->start();
    OnTimeout();
}

void PopInfo::on_btnClose_clicked()
{
    m_timer->stop();
    hide();
    // Copied and cleared before emitting, so the queue is already empty while the flushed messages
    // are reported.
    const QList<PopMsg> rest = m_queue;
    m_queue.clear();
    for (PopMsg msg : rest)
        emit already_show_msg(msg);
}

void PopInfo::on_btnOpen_clicked()
{
    // An empty path means a task message: show_task carries the stored task type; otherwise the
    // stored file is selected.
    if (m_openPath.isEmpty())
        emit show_task(m_taskType);
    else
        CCommonUtil::SelectAssignedFile(m_openFile.toStdString());
}

void PopInfo::Fail(const QString& text)
{
    // Fail and Info use the shared instance, so SetMainFrame must have been called on it.
    GetInstance()->ShowMsg(PopMsg(0, text));
}

void PopInfo::Info(const QString& text)
{
    GetInstance()->ShowMsg(PopMsg(1, text));
}

void PopInfo::ShowBatchResult(const std::list<CBatchTaskResult>& results, bool showSuccess)
{
    const QString summary = TxtErrCode::GetInstance()->GetBatchResultText(results);
    // A non-empty summary from the error-text table is shown as type 0; with none, success is
    // shown as type 1 only when showSuccess is set.
    if (!summary.isEmpty())
        ShowMsg(PopMsg(0, summary, QByteArray(), -1, QByteArray()));
    else if (showSuccess)
        ShowMsg(PopMsg(1, tr("Operation succeeded."), QByteArray(), -1, QByteArray()));
}
