#include "wall_wnd_info.h"
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

struct Field { const char* name; const char* title; };
const Field kFields[] = {{"lWindowID", QT_TRANSLATE_NOOP("WallWndInfo", "Window ID")},
                         {"lScreenID", QT_TRANSLATE_NOOP("WallWndInfo", "Split ID")},
                         {"lTaskID", QT_TRANSLATE_NOOP("WallWndInfo", "Task ID")},
                         {"lStreamStatus", QT_TRANSLATE_NOOP("WallWndInfo", "Stream Status")},
                         {"lStreamSource", QT_TRANSLATE_NOOP("WallWndInfo", "Stream Source")},
                         {"lSourcePort", QT_TRANSLATE_NOOP("WallWndInfo", "Source Port")},
                         {"lEnCodeDevice", QT_TRANSLATE_NOOP("WallWndInfo", "Encoding Device")},
                         {"lEnCodeChannel", QT_TRANSLATE_NOOP("WallWndInfo", "Encoding Channel")},
                         {"lDeCodeDevice", QT_TRANSLATE_NOOP("WallWndInfo", "Decoding Device")},
                         {"lAudio", QT_TRANSLATE_NOOP("WallWndInfo", "Audio")},
                         {"lResolution", QT_TRANSLATE_NOOP("WallWndInfo", "Resolution")},
                         {"lVideo", QT_TRANSLATE_NOOP("WallWndInfo", "Video")},
                         {"lFrameRate", QT_TRANSLATE_NOOP("WallWndInfo", "Frame Rate")},
                         {"lStreamType", QT_TRANSLATE_NOOP("WallWndInfo", "Stream")},
                         {"lPacketLossRate", QT_TRANSLATE_NOOP("WallWndInfo", "Camera Packet Loss Rate")}};

QString numberOrEmpty(int v)
{
    return v == -1 ? QString() : QString::number(v);
}

} // namespace

WallWndInfo::WallWndInfo(const CVideoWallSceneSubWndInfo& sub, const CVideoWallWndDeCodeInfo& info, QWidget* parent)
    : DialogEx(parent), m_oSub(sub)
{
    setWindowTitle(tr("Window Info"));
    resize(600, 482);
    SetResizable(false);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(30, 47, 30, 15);
    auto* grid = new QGridLayout();
    int row = 0;
    for (const Field& f : kFields) {
        auto* title = new QLabel(tr(f.title), this);
        title->setObjectName(QStringLiteral("LabWndInfoTitle"));
        auto* value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(f.name));
        value->setTextFormat(Qt::PlainText);
        grid->addWidget(title, row / 2, (row % 2) * 2);
        grid->addWidget(value, row / 2, (row % 2) * 2 + 1);
        m_values.insert(QString::fromLatin1(f.name), value);
        ++row;
    }
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 3);
    main->addLayout(grid);
    main->addStretch();
    ShowDecodeInfo(info);
}

void WallWndInfo::ShowDecodeInfo(const CVideoWallWndDeCodeInfo& info)
{
    m_values["lWindowID"]->setText(numberOrEmpty(info.windowNumber));
    m_values["lScreenID"]->setText(QString::number(info.splitNumber == -1 ? m_oSub.subWndIndex + 1 : info.splitNumber));
    if (m_oSub.playState == 0) {
        m_values["lStreamStatus"]->setText(tr("No Stream"));
        return;
    }
    m_values["lStreamSource"]->setText(QString::fromStdString(info.streamSource));
    m_values["lDeCodeDevice"]->setText(QString::fromStdString(info.decodeDevice));
    m_values["lAudio"]->setText(QString::fromStdString(info.audio));
    m_values["lVideo"]->setText(QString::fromStdString(info.video));
    m_values["lStreamType"]->setText(QString::fromStdString(info.streamType));
    m_values["lEnCodeChannel"]->setText(QString::fromStdString(info.encodeChannel));
    m_values["lEnCodeDevice"]->setText(QString::fromStdString(info.encodeDevice));
    if (info.taskId != -1)
        m_values["lTaskID"]->setText(
            QStringLiteral("0x") + QStringLiteral("%1").arg(static_cast<quint32>(info.taskId), 8, 16, QLatin1Char('0')).toUpper());
    m_values["lFrameRate"]->setText(numberOrEmpty(info.frameRate));
    if (static_cast<int>(info.packetLossRate) != -1)
        m_values["lPacketLossRate"]->setText(QString::number(info.packetLossRate, 'f', 2) + QLatin1Char('%'));
    m_values["lSourcePort"]->setText(numberOrEmpty(info.sourcePort));
    if (info.width != -1 && info.height != -1)
        m_values["lResolution"]->setText(QStringLiteral("%1X%2").arg(info.width).arg(info.height));
    static const char* const kStates[] = {QT_TR_NOOP("No Stream"), QT_TR_NOOP("Established"), QT_TR_NOOP("Establishing"),
                                          QT_TR_NOOP("ReEstablishing"), QT_TR_NOOP("Failed"),
                                          QT_TR_NOOP("Insufficient decoding capacity")};
    m_values["lStreamStatus"]->setText(info.streamState >= 0 && info.streamState <= 5 ? tr(kStates[info.streamState])
                                                                                       : QString());
}
