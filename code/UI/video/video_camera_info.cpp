/*
 * Builds a frameless dialog that shows one video pane's stream statistics (frame rate, resolution,
 * bit rate, compression type, packet loss) and refreshes them while it stays visible. SetPaneInfo
 * stores the channel, window, pane and play type, asks the service manager for the values, fills
 * the labels and starts a two-second timer. OnUpdateTimeout stops that timer and calls SetPaneInfo
 * again with the stored values, so refreshing continues only while the dialog is shown. The reset
 * button clears the packet loss counter, and every close path emits wdtClosed.
 */
#include "video_camera_info.h"
#include "CServiceManager.h"
#include "dialog_title.h"
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Value labels have a fixed 100x22 size and plain-text format, so text from the device is never
// read as rich text.
QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFixedSize(100, 22);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* captionLabel(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setFixedHeight(22);
    return l;
}

// Shown for every value that could not be read.
const QString kNone = QStringLiteral("--");

} // namespace

void Ui_VideoCameraInfo::setupUi(QWidget* w)
{
    w->setObjectName(QStringLiteral("VideoCameraInfo"));
    w->resize(360, 210);
    w->setMinimumSize(360, 180);
    w->setMaximumSize(360, 210);
    w->setWindowTitle(QString());
    auto* v = new QVBoxLayout(w);
    v->setSpacing(0);
    v->setContentsMargins(0, 0, 0, 0);
    widgetTitle = new DialogTitle(w);
    widgetTitle->setObjectName(QStringLiteral("widgetTitle"));
    v->addWidget(widgetTitle);
    widget = new QWidget(w);
    widget->setObjectName(QStringLiteral("widget"));
    v->addWidget(widget);
    auto* g = new QGridLayout(widget);
    g->setVerticalSpacing(8);
    labFrameRate = valueLabel(widget, "labFrameRate");
    labResolution = valueLabel(widget, "labResolution");
    labBitRate = valueLabel(widget, "labBitRate");
    labEncForm = valueLabel(widget, "labEncForm");
    frame = new QFrame(widget);
    frame->setObjectName(QStringLiteral("frame"));
    auto* fl = new QHBoxLayout(frame);
    fl->setContentsMargins(0, 0, 0, 0);
    labPLR = valueLabel(frame, "labPLR");
    btnResetPLR = new QPushButton(QObject::tr("Reset"), frame);
    btnResetPLR->setObjectName(QStringLiteral("btnResetPLR"));
    btnResetPLR->setCursor(Qt::PointingHandCursor);
    btnResetPLR->setFlat(false);
    fl->addWidget(labPLR);
    fl->addWidget(btnResetPLR);
    g->addWidget(captionLabel(widget, QObject::tr("Frame Rate")), 0, 0);
    g->addWidget(labFrameRate, 0, 1);
    g->addWidget(captionLabel(widget, QObject::tr("Resolution")), 1, 0);
    g->addWidget(labResolution, 1, 1);
    g->addWidget(captionLabel(widget, QObject::tr("Bit Rate")), 2, 0);
    g->addWidget(labBitRate, 2, 1);
    g->addWidget(captionLabel(widget, QObject::tr("Video Compression")), 3, 0);
    g->addWidget(labEncForm, 3, 1);
    g->addWidget(captionLabel(widget, QObject::tr("Packet Loss Rate")), 4, 0);
    g->addWidget(frame, 4, 1);
    auto* bl = new QHBoxLayout;
    bl->addStretch();
    btnCloseDlg = new QPushButton(QObject::tr("Close"), widget);
    btnCloseDlg->setObjectName(QStringLiteral("btnCloseDlg"));
    bl->addWidget(btnCloseDlg);
    bl->addStretch();
    g->addLayout(bl, 5, 0, 1, 2);
}

VideoCameraInfo::VideoCameraInfo(QWidget* parent) : QWidget(parent), ui(new Ui_VideoCameraInfo)
{
    ui->setupUi(this);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &VideoCameraInfo::OnUpdateTimeout);
    connect(ui->btnResetPLR, &QPushButton::clicked, this, &VideoCameraInfo::on_btnResetPLR_clicked);
    connect(ui->btnCloseDlg, &QPushButton::clicked, this, &VideoCameraInfo::on_btnCloseDlg_clicked);
    // These object names replace the ones setupUi gave; only lookups by name see the change.
    ui->widget->setObjectName(QStringLiteral("PanelBackgroud5"));
    ui->btnResetPLR->setObjectName(QStringLiteral("CommandLinkBtn"));
    ui->btnCloseDlg->setObjectName(QStringLiteral("btnOk"));
    setObjectName(QStringLiteral("WidgetBK"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ui->frame->setFrameShape(QFrame::NoFrame);
    ui->widgetTitle->SetMaxButtonVisible(false);
    connect(ui->widgetTitle, &DialogTitle::closeWdtSig, this, &VideoCameraInfo::closeWdtSlot);
}

VideoCameraInfo::~VideoCameraInfo()
{
    delete ui;
}

QString VideoCameraInfo::FormatBitRate(int b)
{
    // Values above 1000999 show as megabits with two decimals, so 2500000 gives "2.50Mbps".
    // Smaller values use integer kilobits, so 1000999 gives "1000kbps" and 1500 gives "1kbps".
    if (b > 1000999)
        return QString::number(float(b) / 1000 / 1000, 'f', 2) + tr("Mbps");
    return tr("%1kbps").arg(b / 1000);
}

QString VideoCameraInfo::GetEncodeText(int code)
{
    switch (code) {
    case 0: return QStringLiteral("MJPEG");
    case 1: return QStringLiteral("H.264");
    case 2: return QStringLiteral("H.265");
    default: return QString();
    }
}

// On a non-zero result the text is left untouched, so the caller's "--" default remains.
int VideoCameraInfo::GetResolutionText(N_HWND window, QString& text)
{
    int w = 0, h = 0;
    const int r = CServiceManager::GetInstance()->AvVideoGetPictureSize(window, w, h);
    if (r == 0)
        text = QStringLiteral("%1x%2").arg(w).arg(h);
    return r;
}

int VideoCameraInfo::GetBitRateText(N_HWND window, QString& text)
{
    CStreamStatBean s;
    const int r = CServiceManager::GetInstance()->AvVideoGetStatistics(window, s);
    if (r == 0)
        text = FormatBitRate(s.bitRate);
    return r;
}

void VideoCameraInfo::SetPaneInfo(CHN_ID channel, N_HWND window, int pane, int playType)
{
    // Returning here skips the timer restart below, which ends the periodic refresh once the
    // dialog is hidden.
    if (isHidden())
        return;
    m_channel = channel;
    m_window = window;
    m_pane = pane;
    m_playType = playType;

    // The default title is the 1-based window number (pane 0 gives "Window 1"). It is replaced by
    // the channel name only when the channel lookup succeeds.
    QString title = tr("Window %1").arg(pane + 1);
    QString fps = kNone, res = kNone, rate = kNone, enc = kNone, plr = kNone;
    // A play type of 0 leaves every value at "--".
    if (playType != 0) {
        CServiceManager* svc = CServiceManager::GetInstance();
        CChannelBean chn;
        if (svc->GetChnInfo(channel, chn) == 0) {
            title = QString::fromStdString(chn.name);
            CStreamStatBean s;
            if (svc->AvVideoGetStatistics(window, s) == 0) {
                fps = tr("%1fps").arg(s.frameRate);
                rate = FormatBitRate(s.bitRate);
                // A negative loss value keeps "--". Otherwise it is divided by 100, so 1234 shows
                // as "12.34%".
                if (s.packetLoss >= 0)
                    plr = QString::number(s.packetLoss / 100.0, 'f', 2) + QStringLiteral("%");
                // The result of the encode query is ignored. If the call leaves the code at 3,
                // GetEncodeText maps it to an empty string.
                tagVideoEnc code = tagVideoEnc(3);
                svc->AvVideoGetEncodeType(window, code);
                enc = GetEncodeText(code);
                // Resolution is queried on its own. If that query fails, "--" stays even though
                // the other statistics were read.
                GetResolutionText(window, res);
            }
        }
    }
    ui->widgetTitle->SetTitle(title);
    ui->labFrameRate->setText(fps);
    ui->labResolution->setText(res);
    ui->labBitRate->setText(rate);
    ui->labEncForm->setText(enc);
    ui->labPLR->setText(plr);
    // Each refresh starts the timer again. OnUpdateTimeout stops it before refreshing, so only one
    // refresh is ever pending.
    m_timer->start(2000);
}

void VideoCameraInfo::on_btnResetPLR_clicked()
{
    // The label drops to "0.00%" only when the reset succeeds. The next refresh replaces it with
    // the service's value.
    if (CServiceManager::GetInstance()->AvVideoResetLostPacketRate(m_window) == 0)
        ui->labPLR->setText(QStringLiteral("0.00%"));
}

void VideoCameraInfo::on_btnCloseDlg_clicked()
{
    close();
}

void VideoCameraInfo::OnUpdateTimeout()
{
    m_timer->stop();
    SetPaneInfo(m_channel, m_window, m_pane, m_playType);
}

void VideoCameraInfo::closeWdtSlot()
{
    close();
}

void VideoCameraInfo::closeEvent(QCloseEvent* event)
{
    // Emitted before the base handler runs, whether the close came from the Close button or the
    // title bar.
    emit wdtClosed();
    QWidget::closeEvent(event);
}
