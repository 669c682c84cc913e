/*
 * Creates or edits a video wall through a dialog that keeps a CVideoWallInfo working copy. The
 * user picks decoding outputs in a DecoderPanel, a resolution and a grid size, and binds outputs
 * to screens on a WallWnd. The constructor chooses add mode from wallId == -1. For VIDEO_WALL_KT
 * walls it fills the resolution list from the selected device's capability; for other kinds it
 * uses the union of all decoders' output formats. Changing the device, the resolution or the size
 * rebuilds the grid, and rebinds it when Auto-Bind is checked. OK copies the name, size, format
 * and bindings into the working copy, then adds or edits the wall through CServiceManager.
 */
#include "wall_configdlg.h"
#include "CCommonUtil.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "decoder_chnconfig.h"
#include "decoder_panel.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "wall_info.h"
#include "wall_layout.h"
#include "wall_wnd.h"
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

// Every validation or service failure in this dialog goes through here, as a popup message with
// code 0.
void Refuse(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, text));
}

void RefuseCode(int code)
{
    // Turns a service result code into its display text before showing it.
    Refuse(TxtErrCode::GetInstance()->GetText(code));
}

} // namespace

WallConfigDlg::WallConfigDlg(int wallKind, WallScene* canvas, WALL_ID wallId, QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("WallConfigDlg"));
    resize(1094, 700);
    setWindowTitle(tr("Video Wall  Info"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(20);
    layout->setContentsMargins(22, 40, 22, 22);

    // Row 1: name, size, format, automatic binding.
    auto* top = new QHBoxLayout();
    top->setObjectName(QStringLiteral("horizontalLayout_7"));
    top->setSpacing(30);
    auto* nameRow = new QHBoxLayout();
    nameRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto* nameLabel = new QLabel(tr("Name"), this);
    nameLabel->setObjectName(QStringLiteral("label"));
    m_pNameEdit = new CustomEdit(this);
    m_pNameEdit->setObjectName(QStringLiteral("oNameEdit"));
    m_pNameEdit->setFixedWidth(200);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_pNameEdit);
    top->addLayout(nameRow);
    auto* sizeRow = new QHBoxLayout();
    sizeRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    auto* sizeLabel = new QLabel(tr("Size"), this);
    sizeLabel->setObjectName(QStringLiteral("label_3"));
    sizeRow->addWidget(sizeLabel);
    auto* size = new QHBoxLayout();
    size->setObjectName(QStringLiteral("horizontalLayout"));
    size->setSpacing(20);
    m_pRow = new QLabel(QStringLiteral("2"), this);
    m_pRow->setObjectName(QStringLiteral("labelRow"));
    m_pRow->setAlignment(Qt::AlignCenter);
    auto* times = new QLabel(QStringLiteral("X"), this);
    times->setObjectName(QStringLiteral("label_4"));
    times->setMaximumHeight(20);
    times->setAlignment(Qt::AlignCenter);
    m_pColumn = new QLabel(QStringLiteral("2"), this);
    m_pColumn->setObjectName(QStringLiteral("labelColumn"));
    m_pColumn->setAlignment(Qt::AlignCenter);
    m_pEdit = new QPushButton(this);
    m_pEdit->setObjectName(QStringLiteral("btnEdit"));
    size->addWidget(m_pRow);
    size->addWidget(times);
    size->addWidget(m_pColumn);
    size->addWidget(m_pEdit);
    sizeRow->addLayout(size);
    top->addLayout(sizeRow);
    auto* formatRow = new QHBoxLayout();
    formatRow->setObjectName(QStringLiteral("horizontalLayout_6"));
    auto* formatLabel = new QLabel(tr("Resolution "), this);
    formatLabel->setObjectName(QStringLiteral("label_5"));
    m_pResolution = new QComboBox(this);
    m_pResolution->setObjectName(QStringLiteral("cbxResolution"));
    m_pResolution->setFixedWidth(200);
    formatRow->addWidget(formatLabel);
    formatRow->addWidget(m_pResolution);
    top->addLayout(formatRow);
    auto* autoRow = new QHBoxLayout();
    autoRow->setObjectName(QStringLiteral("horizontalLayout_8"));
    autoRow->setSpacing(0);
    m_pAutoBind = new CustomCheck(this);
    m_pAutoBind->setObjectName(QStringLiteral("cbAutoBind"));
    auto* autoLabel = new QLabel(tr("Auto-Bind Channel"), this);
    autoLabel->setObjectName(QStringLiteral("label_2"));
    autoRow->addWidget(m_pAutoBind);
    autoRow->addWidget(autoLabel);
    top->addLayout(autoRow);
    top->addStretch(1);
    layout->addLayout(top);

    // Row 2: the decoder tree beside the grid and its tool bar.
    auto* middle = new QHBoxLayout();
    middle->setObjectName(QStringLiteral("horizontalLayout_5"));
    middle->setSpacing(10);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedWidth(250);
    auto* left = new QVBoxLayout(frame);
    left->setObjectName(QStringLiteral("verticalLayout_2"));
    left->setSpacing(0);
    left->setContentsMargins(1, 1, 1, 1);
    auto* title = new QPushButton(tr("Decoding Channel"), frame);
    title->setObjectName(QStringLiteral("titleButton"));
    m_pDecodePanel = new DecoderPanel(frame);
    m_pDecodePanel->setObjectName(QStringLiteral("oDecodePanel"));
    left->addWidget(title);
    left->addWidget(m_pDecodePanel);
    middle->addWidget(frame);
    auto* frame2 = new QFrame(this);
    frame2->setObjectName(QStringLiteral("frame_2"));
    auto* right = new QVBoxLayout(frame2);
    right->setObjectName(QStringLiteral("verticalLayout_3"));
    right->setSpacing(0);
    right->setContentsMargins(0, 0, 0, 0);
    m_pWallWnd = new WallWnd(frame2);
    m_pWallWnd->setObjectName(QStringLiteral("oWallWnd"));
    m_pConfigCtrl = new WallLayout(frame2);
    m_pConfigCtrl->setFixedHeight(40);
    right->addWidget(m_pWallWnd, 1);
    right->addWidget(m_pConfigCtrl);
    middle->addWidget(frame2, 1);
    layout->addLayout(middle, 1);

    // Row 3: OK and Cancel.
    auto* bottom = new QHBoxLayout();
    bottom->setObjectName(QStringLiteral("horizontalLayout_4"));
    bottom->addStretch(1);
    m_pOk = new QPushButton(tr("OK"), this);
    m_pOk->setObjectName(QStringLiteral("btnOK"));
    m_pCancel = new QPushButton(tr("Cancel"), this);
    m_pCancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(m_pOk);
    bottom->addWidget(m_pCancel);
    layout->addLayout(bottom);
    connect(m_pOk, &QPushButton::clicked, this, &WallConfigDlg::on_btnOK_clicked);
    connect(m_pCancel, &QPushButton::clicked, this, &WallConfigDlg::on_btnCancel_clicked);

    m_pNameEdit->SetRule(EDIT_RULE_ANY, 20, 1);
    m_nWallKind = wallKind;
    m_lWallId = wallId;
    m_pCanvas = canvas;
    // A wallId of -1 selects add mode, which controls nearly every branch below.
    m_bAddMode = wallId == -1;
    m_oWallInfo.wallType = wallKind;

    // These names replace the ones set during layout, so style rules must use these later names.
    title->setObjectName(QStringLiteral("PanelCtrl"));
    m_pWallWnd->setObjectName(QStringLiteral("wallwnd_background"));
    frame->setObjectName(QStringLiteral("PanelBackgroud"));
    frame2->setObjectName(QStringLiteral("PanelBackgroud"));
    m_pEdit->setObjectName(QStringLiteral("ScenebtnEdit"));
    m_pCancel->setObjectName(QStringLiteral("btnCancel"));
    m_pOk->setObjectName(QStringLiteral("btnOk"));
    m_pResolution->setView(new QListView(m_pResolution));
    m_pAutoBind->setChecked(true);

    connect(m_pDecodePanel, &DecoderPanel::pmr_changed, this, &WallConfigDlg::OnPMRDevChanged);
    // Queued, so the format list is rebuilt only after the panel's emitting code returns to the
    // event loop.
    connect(m_pDecodePanel, &DecoderPanel::update_signal, this, &WallConfigDlg::addDCResolution, Qt::QueuedConnection);
    connect(m_pDecodePanel, &DecoderPanel::get_decchn_status, m_pWallWnd, &WallWnd::GetChannelStatus);
    connect(m_pConfigCtrl->UnbindButton(), &QPushButton::clicked, this, &WallConfigDlg::OnUnbindAll);
    connect(m_pConfigCtrl->BindAllButton(), &QPushButton::clicked, this, &WallConfigDlg::OnBindAll);
    connect(m_pEdit, &QPushButton::clicked, this, &WallConfigDlg::OnEditWall);
    connect(m_pResolution, QOverload<int>::of(&QComboBox::activated), this, &WallConfigDlg::OnResolutionChanged);
    connect(m_pWallWnd, &WallWnd::bind_status_changed, m_pDecodePanel, &DecoderPanel::OnChnStatusChanged);

    m_pDecodePanel->SetWallMode(wallKind, m_bAddMode);
    // Non-KT walls get the union of all decoders' formats now. KT walls get their formats when a
    // device is chosen, in OnPMRDevChanged.
    if (wallKind != VIDEO_WALL_KT)
        addDCResolution();
    if (m_bAddMode) {
        MakeDefaultName();
        m_oWallInfo.rows = 2;
        m_oWallInfo.columns = 2;
        if (wallKind == VIDEO_WALL_KT) {
            std::list<qint64> outputs;
            m_pDecodePanel->GetOutputIds(outputs);
            // A new KT wall takes a default grid for the number of outputs the panel currently
            // offers, replacing the 2 x 2 set just above.
            CCommonUtil::GetDefaultWallLayout(unsigned(outputs.size()), m_oWallInfo.rows, m_oWallInfo.columns);
        }
    } else {
        // The stored wall is loaded into the working copy; the result code is not checked.
        CServiceManager::GetInstance()->VideoWallGetWall(wallId, m_oWallInfo);
        if (wallKind == VIDEO_WALL_KT) {
            m_pDecodePanel->SelectDevice(m_oWallInfo.decoderId);
            // In edit mode this only refills the formats and records the decoder, because
            // OnPMRDevChanged returns early when not in add mode.
            OnPMRDevChanged(m_oWallInfo.decoderId);
        }
        // If the stored format is not offered, findData gives -1 and nothing is selected, so OK
        // will refuse until one is chosen.
        m_pResolution->setCurrentIndex(m_pResolution->findData(m_oWallInfo.videoFormat));
        m_pDecodePanel->SetResolution(m_oWallInfo.videoFormat);
    }
    m_pNameEdit->setText(QString::fromStdString(m_oWallInfo.name));
    ShowSizes();
    m_pWallWnd->SetWallInfo(m_oWallInfo);
    m_pWallWnd->SetCloseEnabled(true);
    UpdateEditButton();
    m_pConfigCtrl->ShowBindButtonsOnly();
    // A new KT wall is bound at once. Auto-Bind was just checked above, so this matches the box.
    // An existing wall instead redraws its scene windows.
    if (m_bAddMode && wallKind == VIDEO_WALL_KT)
        AutoBind();
    else if (!m_bAddMode)
        m_pWallWnd->RefreshSceneWnds();
}

WallConfigDlg::~WallConfigDlg() = default;

void WallConfigDlg::ShowSizes()
{
    m_pRow->setText(QString::number(m_oWallInfo.rows));
    m_pColumn->setText(QString::number(m_oWallInfo.columns));
}

int WallConfigDlg::CurrentFormat() const
{
    // With no selection this returns 27, the same value WallCfgPane::m_nResolution starts with.
    return m_pResolution->currentIndex() >= 0 ? m_pResolution->currentData().toInt() : 27;
}

void WallConfigDlg::MakeDefaultName()
{
    std::list<CVideoWallInfo> walls;
    CServiceManager::GetInstance()->VideoWallGetList(walls);
    // Tries the translated names "Video Wall 1" to "Video Wall 20" and takes the first one unused;
    // for example, if 1 and 2 exist, 3 is chosen. If all 20 are taken, the name is left as it was.
    for (int i = 1; i <= 20; ++i) {
        const std::string candidate = tr("Video Wall %1").arg(i).toStdString();
        const bool taken = std::any_of(walls.begin(), walls.end(),
                                       [&candidate](const CVideoWallInfo& w) { return w.name == candidate; });
        if (!taken) {
            m_oWallInfo.name = candidate;
            return;
        }
    }
}

void WallConfigDlg::addDCResolution()
{
    // A unit's wall keeps the unit's own formats when decoders report changes.
    if (m_nWallKind == VIDEO_WALL_KT)
        return;
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<long long> ids;
    // If the device list cannot be read, the combo keeps its current items.
    if (svc->DevGetDeviceList(1, ids) != 0)
        return;
    std::vector<int32_t> all;
    for (long long id : ids) {
        CDeviceBean dev;
        // Skips devices whose lookup fails, whose kind shares no bit with 0x20C, or whose status
        // is not one of the three accepted values.
        if (svc->DevGetElement(id, dev) != 0 || (dev.deviceKind & 0x20C) == 0
            || !(dev.status == 0 || dev.status == 2014 || dev.status == 5095))
            continue;
        std::list<CChannelBean> outputs;
        if (svc->DevGetChannelList(id, CHANNEL_TYPE_DECODE_OUT, 0, outputs) != 0)
            continue;
        for (const CChannelBean& output : outputs) {
            // Each output's formats are sorted, merged into the sorted set and deduplicated, so
            // all stays sorted and unique. For example, all {5,9} and output {9,3} give {3,9},
            // then {3,5,9,9}, then {3,5,9}.
            std::vector<int32_t> formats(output.decode.formats.begin(), output.decode.formats.end());
            std::sort(formats.begin(), formats.end());
            std::vector<int32_t> merged;
            std::merge(all.begin(), all.end(), formats.begin(), formats.end(), std::back_inserter(merged));
            merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
            all.swap(merged);
        }
    }
    // The previous choice is reselected when it is still offered; otherwise findData gives -1.
    // With nothing selected, 0 is looked up instead.
    const int remembered = m_pResolution->currentIndex() >= 0 ? m_pResolution->currentData().toInt() : 0;
    m_pResolution->clear();
    for (int32_t f : all)
        m_pResolution->addItem(GetVideoFmtText(f), int(f));
    m_pResolution->setCurrentIndex(remembered < 0 ? -1 : m_pResolution->findData(remembered));
}

void WallConfigDlg::FillPmrResolutions(DEV_ID device)
{
    CPMRCapability cap;
    // Formats are sorted but not deduplicated here, unlike addDCResolution. The capability call's
    // result is not checked.
    CServiceManager::GetInstance()->KtDevGetCap(device, cap);
    m_pResolution->clear();
    std::vector<int32_t> formats(cap.formats.begin(), cap.formats.end());
    std::sort(formats.begin(), formats.end());
    for (int32_t f : formats)
        m_pResolution->addItem(GetVideoFmtText(f), int(f));
}

void WallConfigDlg::OnPMRDevChanged(DEV_ID lDevId)
{
    FillPmrResolutions(lDevId);
    std::list<CChannelBean> outputs;
    CServiceManager::GetInstance()->DevGetChannelList(lDevId, CHANNEL_TYPE_DECODE_OUT, 0, outputs);
    // Preselects the format the device's first output currently uses. A device with no outputs
    // leaves nothing selected.
    m_pResolution->setCurrentIndex(outputs.empty() ? -1 : m_pResolution->findData(outputs.front().decode.currentFormat));
    m_oWallInfo.decoderId = lDevId;
    // Editing an existing wall keeps its grid and bindings; only the format list and the decoder
    // id change.
    if (!m_bAddMode)
        return;
    // A new wall is rebuilt for the device. The grid is cleared, sized for its output count,
    // stripped of old bindings and formats, then rebound if Auto-Bind is checked.
    m_pWallWnd->UnbindAll();
    CCommonUtil::GetDefaultWallLayout(unsigned(outputs.size()), m_oWallInfo.rows, m_oWallInfo.columns);
    m_oWallInfo.screenBindings.clear();
    m_oWallInfo.screenFormats.clear();
    m_oWallInfo.videoFormat = CurrentFormat();
    ShowSizes();
    m_pWallWnd->SetWallInfo(m_oWallInfo);
    UpdateEditButton();
    if (m_pAutoBind->isChecked())
        AutoBind();
}

void WallConfigDlg::UpdateEditButton()
{
    // DC walls always show the edit button. Other kinds show it only in add mode: CARD always, and
    // KT only when the chosen decoder's status is one of the accepted values. Any other kind stays
    // hidden.
    bool shown = false;
    if (m_nWallKind == VIDEO_WALL_DC) {
        shown = true;
    } else if (!m_bAddMode) {
        shown = false;
    } else if (m_nWallKind == VIDEO_WALL_CARD) {
        shown = true;
    } else if (m_nWallKind == VIDEO_WALL_KT) {
        CDeviceBean dev;
        CServiceManager::GetInstance()->DevGetElement(m_oWallInfo.decoderId, dev);
        shown = dev.status == 0 || dev.status == 2014 || dev.status == 5095;
    }
    m_pEdit->setVisible(shown);
}

void WallConfigDlg::OnResolutionChanged(int)
{
    // activated can report while nothing is selected; such calls are ignored.
    if (m_pResolution->currentIndex() < 0)
        return;
    // KT walls keep their bindings across a format change. Other kinds drop them all here and
    // rebind below if Auto-Bind is checked.
    if (m_nWallKind != VIDEO_WALL_KT)
        m_pWallWnd->UnbindAll();
    const int f = m_pResolution->currentData().toInt();
    m_pDecodePanel->SetResolution(f);
    m_pWallWnd->SetResolution(f);
    // Custom screen sizes are clamped to the new format's pixel size; for example, a width of 2560
    // under a format 1920 wide becomes 1920. The grid is reset only when something was clamped,
    // and the current bindings are copied in first so SetWallInfo keeps them.
    if (m_bAddMode && m_oWallInfo.customScreenSize != 0) {
        int w = 0;
        int h = 0;
        CCommonUtil::GetRealPixel(f, w, h);
        const CVideoWallInfo before = m_oWallInfo;
        m_oWallInfo.screenPixelWidth = std::min(m_oWallInfo.screenPixelWidth, w);
        m_oWallInfo.screenPixelHeight = std::min(m_oWallInfo.screenPixelHeight, h);
        m_oWallInfo.lastColumnPixelWidth = std::min(m_oWallInfo.lastColumnPixelWidth, w);
        m_oWallInfo.lastRowPixelHeight = std::min(m_oWallInfo.lastRowPixelHeight, h);
        if (m_oWallInfo.screenPixelWidth != before.screenPixelWidth
            || m_oWallInfo.screenPixelHeight != before.screenPixelHeight
            || m_oWallInfo.lastColumnPixelWidth != before.lastColumnPixelWidth
            || m_oWallInfo.lastRowPixelHeight != before.lastRowPixelHeight) {
            m_oWallInfo.videoFormat = f;
            m_pWallWnd->GetBindMap(m_oWallInfo.screenBindings);
            m_pWallWnd->SetWallInfo(m_oWallInfo);
        }
    }
    if (m_nWallKind != VIDEO_WALL_KT && m_pAutoBind->isChecked())
        AutoBind();
}

void WallConfigDlg::OnEditWall()
{
    // The size is read back from the labels, which ShowSizes keeps in step with the working copy.
    m_oWallInfo.rows = m_pRow->text().toInt();
    m_oWallInfo.columns = m_pColumn->text().toInt();
    m_oWallInfo.videoFormat = CurrentFormat();
    CPMRCapability cap;
    CServiceManager::GetInstance()->VideoWallGetCap(m_oWallInfo, cap);
    WallInfo dlg(m_oWallInfo, cap, this);
    // Cancelling the size dialog leaves the grid and the working copy untouched.
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    dlg.GetWallInfo(m_oWallInfo);
    // Accepted new geometry makes every existing binding invalid, so the grid starts empty before
    // any rebinding.
    m_pWallWnd->UnbindAll();
    m_oWallInfo.screenBindings.clear();
    m_oWallInfo.screenFormats.clear();
    m_pWallWnd->SetWallInfo(m_oWallInfo);
    ShowSizes();
    if (m_pAutoBind->isChecked())
        AutoBind();
}

void WallConfigDlg::AutoBind()
{
    std::list<qint64> outputs;
    // The outputs are passed in the order the panel returns them; WallWnd decides which screen
    // each one lands on.
    m_pDecodePanel->GetOutputIds(outputs);
    m_pWallWnd->AutoBind(outputs);
}

void WallConfigDlg::OnUnbindAll()
{
    m_pWallWnd->UnbindAll();
}

void WallConfigDlg::OnBindAll()
{
    // Bind All starts from an empty grid, so every screen is reassigned instead of filling only
    // the gaps.
    m_pWallWnd->UnbindAll();
    AutoBind();
}

void WallConfigDlg::OnBindChannel(bool bBind, CHN_ID lChnId)
{
    m_pWallWnd->BindChannel(bBind, lChnId);
}

void WallConfigDlg::on_btnOK_clicked()
{
    // Checks run in this order: resolution, name, then bindings. The first failure shows a popup
    // and keeps the dialog open.
    if (m_pResolution->currentIndex() < 0) {
        Refuse(tr("Please select resolution."));
        return;
    }
    if (m_pNameEdit->text().isEmpty()) {
        Refuse(tr("Please enter the video wall name."));
        return;
    }
    m_oWallInfo.name = m_pNameEdit->text().toStdString();
    m_oWallInfo.rows = m_pRow->text().toInt();
    m_oWallInfo.columns = m_pColumn->text().toInt();
    m_oWallInfo.videoFormat = m_pResolution->currentData().toInt();
    // The bindings and per-screen formats held by the grid overwrite those in the working copy.
    m_pWallWnd->GetBindMap(m_oWallInfo.screenBindings);
    m_pWallWnd->GetResolutionMap(m_oWallInfo.screenFormats);
    if (m_oWallInfo.screenBindings.empty()) {
        Refuse(tr("Please bind decoding channel(s)."));
        return;
    }
    CServiceManager* svc = CServiceManager::GetInstance();
    int r = 0;
    if (m_bAddMode) {
        r = svc->VideoWallAddWall(m_oWallInfo);
    } else {
        // A nonzero existence check is refused before anything is deleted or changed.
        if (const int c = svc->VideoWallCheckWallExist(m_oWallInfo)) {
            RefuseCode(c);
            return;
        }
        // Non-DC walls lose all their scene windows and LEDs before the edit call is made.
        if (m_nWallKind != VIDEO_WALL_DC)
            DeletedAllWndAndLed();
        m_pWallWnd->RefreshSceneWnds();
        r = svc->VideoWallEditWall(m_oWallInfo);
    }
    if (r != 0) {
        RefuseCode(r);
        return;
    }
    // Spliced windows are saved only after the add or edit returned 0; accept then closes the
    // dialog with Accepted.
    m_pWallWnd->SaveSplicedWindows(m_oWallInfo.wallId, 1);
    accept();
}

void WallConfigDlg::on_btnCancel_clicked()
{
    reject();
}

// Collects the ids of the wall's scene windows and LEDs into batch rows and deletes each group.
// The window delete is skipped when there are none; the LED delete is called even with an empty
// list.
void WallConfigDlg::DeletedAllWndAndLed()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<CVideoWallSceneWndBean> wnds;
    svc->VideoWallGetSceneWndList(m_oWallInfo.wallId, wnds);
    std::list<CBatchTaskResult> rows;
    for (const CVideoWallSceneWndBean& w : wnds) {
        CBatchTaskResult row;
        row.id = w.windowId;
        rows.push_back(row);
    }
    if (!rows.empty())
        svc->VideoWallDelSceneWnd(m_oWallInfo.wallId, rows);
    std::list<CVideoWallLEDBean> leds;
    svc->VideoWallGetLEDList(m_oWallInfo.wallId, leds);
    // The same row list is reused, so it is cleared before the LED ids go in.
    rows.clear();
    for (const CVideoWallLEDBean& led : leds) {
        CBatchTaskResult row;
        row.id = led.ledId;
        rows.push_back(row);
    }
    svc->VideoWallDelLED(m_oWallInfo.wallId, rows);
}
