/*
 * Builds the "Window Info" dialog for one sub-window of a wall window and fills it from decoder
 * reports. The constructor lays out three grids of title and value labels and keeps each value
 * label in m_values under its field name. It then finds the WallScreen above the parent, fills the
 * split chooser from that window's layout, and shows the report it was given. Refresh and a change
 * of the chooser both ask the service for one split's report, clear every label and draw them
 * again. Each method that needs the window returns early when no WallScreen was found.
 */
#include "wall_wnd_info.h"
#include "CServiceManager.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include "wall_screen.h"
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// name is only the key of the value label in m_values; title is the source text handed to tr()
// when the row is built.
struct Field { const char* name; const char* title; };
// Rows of the three blocks: identifiers, the stream's way, the stream's parameters.
const Field kTop[] = {{"lWindowID", QT_TRANSLATE_NOOP("WallWndInfo", "Window ID")},
                      {"lScreenID", QT_TRANSLATE_NOOP("WallWndInfo", "Split ID")},
                      {"lTaskID", QT_TRANSLATE_NOOP("WallWndInfo", "Task ID")},
                      {"lStreamStatus", QT_TRANSLATE_NOOP("WallWndInfo", "Stream Status")}};
const Field kWay[] = {{"lStreamSource", QT_TRANSLATE_NOOP("WallWndInfo", "Stream Source")},
                      {"lSourcePort", QT_TRANSLATE_NOOP("WallWndInfo", "Source Port")},
                      {"lEnCodeDevice", QT_TRANSLATE_NOOP("WallWndInfo", "Encoding Device")},
                      {"lEnCodeChannel", QT_TRANSLATE_NOOP("WallWndInfo", "Encoding Channel")},
                      {"lDeCodeDevice", QT_TRANSLATE_NOOP("WallWndInfo", "Decoding Device")}};
const Field kParams[] = {{"lAudio", QT_TRANSLATE_NOOP("WallWndInfo", "Audio")},
                         {"lResolution", QT_TRANSLATE_NOOP("WallWndInfo", "Resolution")},
                         {"lVideo", QT_TRANSLATE_NOOP("WallWndInfo", "Video")},
                         {"lFrameRate", QT_TRANSLATE_NOOP("WallWndInfo", "Frame Rate")},
                         {"lStreamType", QT_TRANSLATE_NOOP("WallWndInfo", "Stream")},
                         {"lPacketLossRate", QT_TRANSLATE_NOOP("WallWndInfo", "Camera Packet Loss Rate")}};

QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setObjectName(QStringLiteral("lineWndInfoframe"));
    return line;
}

} // namespace

int WallWndInfo::SplitCount(int layout)
{
    // Indexed by layout code; any code outside the table's 20 entries (negative, or 20 and above)
    // counts as 1 split. For example, layout 3 gives 4.
    static const int kSplits[] = {1, 2, 3, 4, 4, 1, 5, 5, 6, 7, 8, 9, 10, 10, 13, 16, 1, 1, 32, 36};
    return layout >= 0 && layout < int(sizeof(kSplits) / sizeof(kSplits[0])) ? kSplits[layout] : 1;
}

WallWndInfo::WallWndInfo(const CVideoWallSceneSubWndInfo& sub, const CVideoWallWndDeCodeInfo& info, QWidget* parent)
    : DialogEx(parent), m_oSub(sub), m_oInfo(info)
{
    setWindowTitle(tr("Window Info"));
    resize(600, 482);
    SetResizable(false);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addSpacing(37);
    // Only the title goes into the grid here. The caller places the returned value label, so the
    // Split ID row can share its cell with the chooser. Values are plain text so decoder strings
    // are never read as rich text.
    const auto addRow = [this](QGridLayout* grid, const Field& f, int row, int col) {
        auto* title = new QLabel(tr(f.title), this);
        title->setObjectName(QStringLiteral("LabWndInfoTitle"));
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("LabWndInfo"));
        value->setTextFormat(Qt::PlainText);
        grid->addWidget(title, row, col);
        m_values.insert(QString::fromLatin1(f.name), value);
        return value;
    };
    auto* top = new QGridLayout();
    top->setContentsMargins(30, 0, 30, 0);
    for (int i = 0; i < 4; ++i) {
        QLabel* value = addRow(top, kTop[i], i, 0);
        // Row 1 (Split ID) holds both the chooser and the value label; InitSplitChooser later
        // hides one of the two.
        if (i == 1) {
            auto* split = new QHBoxLayout();
            m_pSplit = new QComboBox(this);
            m_pSplit->setObjectName(QStringLiteral("combPublic"));
            split->addWidget(m_pSplit);
            split->addWidget(value);
            split->addStretch(1);
            top->addLayout(split, i, 1);
        } else {
            top->addWidget(value, i, 1);
        }
    }
    top->setColumnStretch(0, 1);
    top->setColumnStretch(1, 3);
    main->addLayout(top);
    main->addWidget(separator(this));
    auto* way = new QGridLayout();
    way->setContentsMargins(30, 0, 30, 0);
    for (int i = 0; i < 5; ++i)
        way->addWidget(addRow(way, kWay[i], i, 0), i, 1);
    way->setColumnStretch(0, 1);
    way->setColumnStretch(1, 3);
    main->addLayout(way);
    main->addWidget(separator(this));
    auto* params = new QGridLayout();
    params->setContentsMargins(30, 0, 30, 0);
    for (int i = 0; i < 6; ++i)
        params->addWidget(addRow(params, kParams[i], i / 2, (i % 2) * 2), i / 2, (i % 2) * 2 + 1);
    params->setColumnStretch(1, 3);
    params->setColumnStretch(3, 3);
    main->addLayout(params);
    main->addStretch(1);
    auto* bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("WdnInfoframe"));
    auto* bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(0, 10, 15, 10);
    bar->addStretch(1);
    m_pRefresh = new QPushButton(tr("Refresh"), bottom);
    m_pRefresh->setObjectName(QStringLiteral("RefreshInfo"));
    bar->addWidget(m_pRefresh);
    main->addWidget(bottom);

    // Checks the parent itself first, then its ancestors, and stops at the first WallScreen. If
    // none is found, m_pScreen stays null and the chooser stays empty.
    for (QWidget* w = parent; w && !m_pScreen; w = w->parentWidget())
        m_pScreen = qobject_cast<WallScreen*>(w);
    // Runs before the chooser's signal is connected, so filling it triggers no OnCurIndexChanged
    // and no service call.
    InitSplitChooser();
    ShowDecodeInfo(m_oInfo);
    connect(m_pRefresh, &QPushButton::clicked, this, &WallWndInfo::OnRefresh);
    connect(m_pSplit, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &WallWndInfo::OnCurIndexChanged);
}

void WallWndInfo::InitSplitChooser()
{
    if (!m_pScreen)
        return;
    const CVideoWallSceneWndBean& wnd = m_pScreen->WndRecord();
    // Entries are numbered from 1, while the chooser's 0-based index is what goes to the service
    // as the split.
    for (int i = 1; i <= SplitCount(wnd.layout); ++i)
        m_pSplit->addItem(QString::number(i));
    // For a window with a patrol, the chooser replaces the split label; otherwise the chooser is
    // hidden and the label is shown.
    if (wnd.patrolId > 0) {
        m_pSplit->setCurrentIndex(0);
        m_values["lScreenID"]->hide();
    } else {
        m_pSplit->hide();
    }
}

void WallWndInfo::ShowWndIds(const CVideoWallWndDeCodeInfo& info)
{
    if (!m_pScreen)
        return;
    // -1 means the decoder gave no number. The window id then comes from the window record, and
    // the split from the sub-window's 0-based index plus 1.
    m_values["lWindowID"]->setText(
        QString::number(info.windowNumber == -1 ? m_pScreen->WndRecord().windowId : info.windowNumber));
    m_values["lScreenID"]->setText(QString::number(info.splitNumber == -1 ? m_oSub.subWndIndex + 1 : info.splitNumber));
}

void WallWndInfo::ShowStreamState(int state)
{
    static const char* const kStates[] = {QT_TR_NOOP("No Stream"), QT_TR_NOOP("Established"), QT_TR_NOOP("Establishing"),
                                          QT_TR_NOOP("ReEstablishing"), QT_TR_NOOP("Failed"),
                                          QT_TR_NOOP("Insufficient decoding capacity")};
    // A state outside 0-5 leaves the label empty.
    m_values["lStreamStatus"]->setText(state >= 0 && state <= 5 ? tr(kStates[state]) : QString());
}

void WallWndInfo::ShowDecodeInfo(const CVideoWallWndDeCodeInfo& info)
{
    ShowWndIds(info);
    // The test uses the play state captured at construction, not the report. A refresh of a
    // sub-window that was not playing therefore shows only ids and "No Stream".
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
    // -1 marks a value that is absent. The task id is shown as 8 upper-case hex digits, so 255
    // shows as "0x000000FF".
    if (info.taskId != -1)
        m_values["lTaskID"]->setText(
            QStringLiteral("0x") + QStringLiteral("%1").arg(static_cast<quint32>(info.taskId), 8, 16, QLatin1Char('0')).toUpper());
    if (info.frameRate != -1)
        m_values["lFrameRate"]->setText(QString::number(info.frameRate));
    // The rate is truncated to int before the test, so -1.5 also counts as absent. Otherwise it is
    // shown with two decimals, so 3.5 shows as "3.50%".
    if (static_cast<int>(info.packetLossRate) != -1)
        m_values["lPacketLossRate"]->setText(QString::number(info.packetLossRate, 'f', 2) + QLatin1Char('%'));
    if (info.sourcePort != -1)
        m_values["lSourcePort"]->setText(QString::number(info.sourcePort));
    // Both dimensions are needed: 1920 and 1080 show as "1920X1080".
    if (info.width != -1 && info.height != -1)
        m_values["lResolution"]->setText(QStringLiteral("%1X%2").arg(info.width).arg(info.height));
    ShowStreamState(info.streamState);
}

void WallWndInfo::ClearInfo()
{
    for (QLabel* l : m_values)
        l->clear();
}

void WallWndInfo::OnRefresh()
{
    if (!m_pScreen)
        return;
    // When the chooser is shown (a window with a patrol), its index picks the split; otherwise the
    // split is the sub-window's own index. isVisibleTo works even before the dialog is shown.
    const int split = m_pSplit->isVisibleTo(this) ? m_pSplit->currentIndex() : m_oSub.subWndIndex;
    CVideoWallWndDeCodeInfo info;
    const int r = CServiceManager::GetInstance()->VideoWallGetWndDeCodeInfo(
        m_pScreen->GetWallId(), m_pScreen->WndRecord().windowId, split, info);
    // On failure the error text pops up and the labels keep what they showed.
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        return;
    }
    ClearInfo();
    ShowDecodeInfo(info);
}

void WallWndInfo::OnCurIndexChanged(int index)
{
    if (!m_pScreen)
        return;
    CVideoWallWndDeCodeInfo info;
    // The result is not checked. The labels are cleared and redrawn from whatever info holds after
    // the call.
    CServiceManager::GetInstance()->VideoWallGetWndDeCodeInfo(m_pScreen->GetWallId(), m_pScreen->WndRecord().windowId,
                                                              index, info);
    ClearInfo();
    ShowDecodeInfo(info);
}
