/*
 * Edits a device channel's image, encoding and on-screen-display settings through the service
 * manager in a tabbed dialog. LoadDevice picks the channel (a camera's first video channel, or one
 * chosen from a combo of channels with status 0) and loads the image page; the other pages load
 * when their tab becomes current, each guarded by a loaded flag that OnChannelChanged clears.
 * Image sliders and the rotation combo send the whole image record on each change, the encoding
 * page is collected from three per-stream columns and sent only on its apply button, and
 * display-area edits are saved as they happen. Signal links are made after each page is filled and
 * cut by DisconnectAll, so filling never sends the loaded values back.
 */
#include "encode_devencodecfg.h"
#include "ui_encode_devencodecfg.h"
#include "CServiceManager.h"
#include "custom_edit.h"
#include "encode_customcombobox.h"
#include "encode_customlineedit.h"
#include "encode_tablerowdataosd.h"
#include <QGroupBox>
#include <QHeaderView>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include "my_messagbox.h"
#include "pop_info.h"
#include "pop_msg.h"
#include <QIntValidator>
#include <QListView>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Offered frame rates in ascending order; ResetFrameRateList removes every entry above the
// stream's ceiling and selects the highest one left.
const int kFrameRates[] = {1, 3, 5, 6, 8, 10, 12, 15, 20, 25, 30, 50, 60};

// product is width times height and is what a device resolution is matched on; key is the W*H
// string stored as item data and parsed back in CollectEncodeInfo.
struct NamedResolution
{
    quint32 product;
    const char* text;
    const char* key;
};
// Example: 1280*720 = 921600, so a device entry of 1280 by 720 is listed as 720P with data
// 1280*720.
const NamedResolution kResolutions[] = {
    {101376, "CIF", "352*288"},       {202752, "2CIF", "704*288"},     {414720, "D1", "720*576"},
    {921600, "720P", "1280*720"},     {1228800, "960P", "1280*960"},   {1310720, "SXGA", "1280*1024"},
    {1920000, "UXGA", "1600*1200"},   {2073600, "1080P", "1920*1080"}, {3194880, "3MP", "2048*1560"},
    {5308416, "5MP", "2592*2048"},    {8294400, "8MP", "3840*2160"},
};

// Per-resolution base used by RecommendedBitRate; a resolution missing here keeps the bit rate
// already shown as its base.
struct BaseRate
{
    const char* key;
    const char* base;
};
const BaseRate kBaseRates[] = {
    {"3840*2160", "8192"}, {"2592*2048", "6144"}, {"2048*1536", "5120"}, {"1920*1080", "4096"},
    {"1600*1200", "4096"}, {"1280*1024", "2048"}, {"1280*960", "2048"},  {"1280*720", "2048"},
    {"720*576", "1024"},   {"704*288", "1024"},   {"352*288", "128"},
};

// An empty or unselected combo reads as 0, the same as an item whose data is 0.
int dataOf(const QComboBox* c)
{
    return c->currentIndex() < 0 ? 0 : c->currentData().toInt();
}

// A value not in the list gives index -1 and clears the selection instead of keeping the previous
// item.
void selectData(QComboBox* c, const QVariant& v)
{
    c->setCurrentIndex(c->findData(v));
}

// Height of a switched-off stream's group: its title line alone (at least 15 pixels) with the
// frame's bottom edge just under it.
int collapsedHeight(QGroupBox* g)
{
    // Polished first so the style measures the title with its final font and style sheet.
    g->ensurePolished();
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    // A checkable group's check box is united with the label so the title area covers both.
    QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    if (g->isCheckable())
        title |= g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, g);
    return std::max(15, title.bottom() + 3);
}

// v is cut to 32 bits, then raised to the next multiple of 128: 1000 gives 1024, and 1024 stays
// 1024.
quint32 roundUp128(quint64 v)
{
    quint32 low = quint32(v);
    if (low % 128 != 0)
        low += 128 - low % 128;
    return low;
}

} // namespace

CDevEncodeCfg::CDevEncodeCfg(QWidget* parent) : QDialog(parent, Qt::WindowFlags())
{
    // 2. form
    ui = new Ui::CDevEncodeCfg;
    // setupUi must run first; every later step uses the widgets it creates.
    ui->setupUi(this);
    // 3.
    setObjectName(QStringLiteral("DialogBK"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // 4. title bar
    ui->widget->SetTitle(tr("Configuration"));
    ui->widget->HideMaxButton();
    // 5. every combo box gets its own list view
    for (QComboBox* c : findChildren<QComboBox*>())
        c->setView(new QListView(c));
    // 6. smart-encoding wording
    CCustomizedInfo custom;
    // Only the exact name Smart Encoding selects that label; any other value shows R-Flux on all
    // three stream columns.
    CServiceManager::GetInstance()->GetSysConfig(900, custom);
    const QString smartText = custom.smartEncodeName == "Smart Encoding" ? tr("Smart Encoding") : tr("R-Flux");
    ui->labelRflux->setText(smartText);
    ui->labelRflux2->setText(smartText);
    ui->labelRflux3->setText(smartText);
    // 7.
    ui->oNvrChanlistcombo->hide();
    ui->oNvrChanelgroup->hide();
    ui->oPeocountCbx->hide();
    // 8. input ranges
    for (CustomEdit* e : {ui->oBitRatioEdit_1, ui->oBitRatioEdit_2, ui->oBitRatioEdit_3})
        e->SetNumRange(16384, 128);
    for (CustomEdit* e : {ui->oIFrameGapEdit_1, ui->oIFrameGapEdit_2, ui->oIFrameGapEdit_3})
        e->SetNumRange(250, 5);
    // 9. display-area table
    ui->tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    // Area positions accept whole numbers from 0 to 9999.
    ui->XAxisEdit->setValidator(new QIntValidator(0, 9999, ui->XAxisEdit));
    ui->YAxisEdit->setValidator(new QIntValidator(0, 9999, ui->YAxisEdit));
    // 10. the display-area page is not offered
    ui->tabWidget->removeTab(2);
    // 11.
    InitRotationItems();

    // Columns, for the handling shared by the three streams.
    const struct
    {
        QGroupBox* group;
        QComboBox *format, *resolution, *frameRate;
        CustomEdit* bitRate;
        QComboBox* mode;
        QSlider* quality;
        CustomEdit* iFrame;
        QComboBox* gop;
        QSlider* smoothing;
        QLabel* smartLabel;
        QComboBox* smart;
        QList<QWidget*> rows;
    } cols[3] = {
        {ui->oMainGroup, ui->oEncodeFormCombo_1, ui->oResolutionCombo_1, ui->oFrameRateCombo_1, ui->oBitRatioEdit_1,
         ui->oEncodeModeCombo_1, ui->oPicQualitySlider_1, ui->oIFrameGapEdit_1, ui->oGopCombo_1, ui->oSmoothingSlider_1,
         ui->labelRflux, ui->oRfluxCombo,
         {ui->label_109, ui->oIFrameGapEdit_1, ui->label_110, ui->labelGop, ui->oGopCombo_1, ui->labelSmoothing,
          ui->oSmoothingSlider_1, ui->label_7, ui->label_9}},
        {ui->oSubGroup, ui->oEncodeFormCombo_2, ui->oResolutionCombo_2, ui->oFrameRateCombo_2, ui->oBitRatioEdit_2,
         ui->oEncodeModeCombo_2, ui->oPicQualitySlider_2, ui->oIFrameGapEdit_2, ui->oGopCombo_2, ui->oSmoothingSlider_2,
         ui->labelRflux2, ui->oRfluxCombo2,
         {ui->label_120, ui->oIFrameGapEdit_2, ui->label_121, ui->label, ui->oGopCombo_2, ui->label_3,
          ui->oSmoothingSlider_2, ui->label_10, ui->label_11}},
        {ui->oThirdGroup, ui->oEncodeFormCombo_3, ui->oResolutionCombo_3, ui->oFrameRateCombo_3, ui->oBitRatioEdit_3,
         ui->oEncodeModeCombo_3, ui->oPicQualitySlider_3, ui->oIFrameGapEdit_3, ui->oGopCombo_3, ui->oSmoothingSlider_3,
         ui->labelRflux3, ui->oRfluxCombo3,
         {ui->label_131, ui->oIFrameGapEdit_3, ui->label_132, ui->label_4, ui->oGopCombo_3, ui->label_5,
          ui->oSmoothingSlider_3, ui->label_12, ui->label_13}},
    };
    // Copied field by field into m_cols, which every later handler indexes by column.
    for (int i = 0; i < 3; ++i) {
        Column& c = m_cols[i];
        c.group = cols[i].group;
        c.format = cols[i].format;
        c.resolution = cols[i].resolution;
        c.frameRate = cols[i].frameRate;
        c.bitRate = cols[i].bitRate;
        c.mode = cols[i].mode;
        c.quality = cols[i].quality;
        c.iFrame = cols[i].iFrame;
        c.gop = cols[i].gop;
        c.smoothing = cols[i].smoothing;
        c.smartLabel = cols[i].smartLabel;
        c.smart = cols[i].smart;
        c.smartRows = cols[i].rows;
    }

    // 13.
    connect(ui->widget, SIGNAL(closeWdtSig()), this, SLOT(closeWdtSlot()));
    connect(ui->oLivePlayWidget, SIGNAL(sigAreaPosChanged(ulong, QPoint)), this, SLOT(OnAreaPosChanged(ulong, QPoint)));
    // Tab changes drive the on-demand loading in OnTabIndexChanged.
    connect(ui->tabWidget, SIGNAL(currentChanged(int)), this, SLOT(OnTabIndexChanged(int)));
}

// Both previews are stopped: the image frame started by LoadImageSteps and the live widget started
// by LoadOsdTab.
CDevEncodeCfg::~CDevEncodeCfg()
{
    CServiceManager::GetInstance()->AvStopPlay(reinterpret_cast<N_HWND>(ui->frame_image->winId()));
    ui->oLivePlayWidget->StopPlay(reinterpret_cast<N_HWND>(ui->oLivePlayWidget->winId()));
    // OSD rows are owned here and freed once; FillOsdPage also frees a row before replacing it.
    for (TableRowDataOsd*& row : m_osdRows) {
        delete row;
        row = nullptr;
    }
    delete ui;
}

void CDevEncodeCfg::ShowFailure(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, text));
}

// Item data equals the item's index, which lets ApplyImage store currentIndex as the rotation
// while LoadImageSteps selects by data.
void CDevEncodeCfg::InitRotationItems()
{
    const QString deg = QStringLiteral("\u00B0");
    ui->oMirrorCombox->addItem(tr("Normal"), 0);
    ui->oMirrorCombox->addItem(tr("Flip Vertical"), 1);
    ui->oMirrorCombox->addItem(tr("Flip Horizontal"), 2);
    // arg with width 0 and a space fill just inserts the degree sign.
    ui->oMirrorCombox->addItem(tr("180%1").arg(deg, 0, QLatin1Char(' ')), 3);
    ui->oMirrorCombox->addItem(tr("90%1 Clockwise").arg(deg, 0, QLatin1Char(' ')), 4);
    ui->oMirrorCombox->addItem(tr("90%1 Anti-clockwise").arg(deg, 0, QLatin1Char(' ')), 5);
}

// Cameras edit their first video channel; other devices list only channels with status 0, show the
// channel picker and name groups, hide 3D noise reduction and retitle the extra streams. With no
// channel the tabs are disabled and nothing loads.
void CDevEncodeCfg::LoadDevice(const CDeviceBean& device)
{
    m_device = device;
    m_allChannels.clear();
    CServiceManager::GetInstance()->DevGetChannelList(device.deviceId, CHANNEL_TYPE_VIDEO, 0xFFFFFFFFu, m_allChannels);
    // Only these two device kinds take the camera path; FillEncodeControls tests the same pair.
    const bool camera = device.deviceKind == 2 || device.deviceKind == 36868;
    if (camera) {
        if (m_allChannels.empty()) {
            ui->tabWidget->setEnabled(false);
            ShowFailure(tr("Failed to obtain channel info."));
            return;
        }
        m_curChannel = m_allChannels.front().channelId;
    } else {
        ui->oNvrChanlistcombo->show();
        ui->oNvrChanelgroup->show();
        ui->oReduction3Dlabel->hide();
        ui->oReduction3DSlider->hide();
        ui->oSubGroup->setTitle(tr("Sub Stream"));
        ui->oThirdGroup->setTitle(tr("Third Stream"));
        FillChannelList();
        if (m_listedChannels.empty()) {
            ui->tabWidget->setEnabled(false);
            ShowFailure(tr("Failed to obtain channel info."));
            return;
        }
        m_curChannel = m_listedChannels.front().channelId;
    }
    if (LoadImageTab() != 0)
        ShowFailure(tr("Failed to obtain configurations."));
}

// Item data is the channel's position in m_listedChannels, not its id; OnChannelChanged walks the
// list by it.
void CDevEncodeCfg::FillChannelList()
{
    m_listedChannels.clear();
    int pos = 0;
    for (const CChannelBean& c : m_allChannels) {
        if (c.status != 0)
            continue;
        m_listedChannels.push_back(c);
        ui->oNvrChanlistcombo->addItem(QString::fromStdString(c.name), pos++);
    }
    // Connected after the items are added: the first item put into an empty combo becomes current
    // and emits currentIndexChanged, which would otherwise reload before the list is complete.
    connect(ui->oNvrChanlistcombo, SIGNAL(currentIndexChanged(int)), this, SLOT(OnChannelChanged(int)));
}

void CDevEncodeCfg::OnChannelChanged(int)
{
    if (m_listedChannels.empty())
        return;
    const int pos = ui->oNvrChanlistcombo->currentIndex() < 0 ? 0 : ui->oNvrChanlistcombo->currentData().toInt();
    auto it = m_listedChannels.begin();
    // A position outside the list falls back to the first channel: with two channels, position 3
    // selects the first.
    if (pos > 0 && pos < int(m_listedChannels.size()))
        std::advance(it, pos);
    m_curChannel = it->channelId;
    // All handlers are cut and the three loaded flags cleared, so each page reloads for the new
    // channel when next shown; the image page reloads at once.
    DisconnectAll();
    m_imageLoaded = m_encodeLoaded = m_osdLoaded = 0;
    if (LoadImageTab() != 0)
        ShowFailure(tr("Failed to obtain configurations."));
}

// Order matches the values in LoadImageSteps and the slot arrays in ConnectImage and
// DisconnectAll; callers pass 0 to 5.
QSlider* CDevEncodeCfg::ImageSlider(int i) const
{
    QSlider* s[] = {ui->oBrightnessSlider, ui->oSaturationSlider, ui->oContrastSlider,
                    ui->oSharpnessSlider, ui->oReduction2DSlider, ui->oReduction3DSlider};
    return s[i];
}

// Undoes the links made by ConnectImage and LoadEncodeTab and the style and alignment links of the
// OSD page, so reloading a page does not send its filled values back to the device.
void CDevEncodeCfg::DisconnectAll()
{
    const char* changed[] = {SLOT(brightChangedSlot()), SLOT(saturationChangedSlot()), SLOT(contrastChangedSlot()),
                             SLOT(sharpChangedSlot()), SLOT(denoise2DChangedSlot()), SLOT(denoise3DChangedSlot())};
    const char* pressed[] = {SLOT(brightPressSlot()), SLOT(saturationPressSlot()), SLOT(contrastPressSlot()),
                             SLOT(sharpPressSlot()), SLOT(denoise2DPressSlot()), SLOT(denoise3DPressSlot())};
    const char* released[] = {SLOT(brightReleaseSlot()), SLOT(saturationReleaseSlot()), SLOT(contrastReleaseSlot()),
                              SLOT(sharpReleaseSlot()), SLOT(denoise2DReleaseSlot()), SLOT(denoise3DReleaseSlot())};
    for (int i = 0; i < 6; ++i) {
        disconnect(ImageSlider(i), SIGNAL(valueChanged(int)), this, changed[i]);
        disconnect(ImageSlider(i), SIGNAL(sliderPressed()), this, pressed[i]);
        disconnect(ImageSlider(i), SIGNAL(sliderReleased()), this, released[i]);
    }
    disconnect(ui->oMirrorCombox, SIGNAL(currentIndexChanged(int)), this, SLOT(mirrorChangedSlot()));
    disconnect(ui->oAlignCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(OnAreaAlignChanged()));
    for (QComboBox* c : {ui->oDateFmtCombo, ui->oTimeFmtCombo, ui->oFontSizecombo})
        disconnect(c, SIGNAL(currentIndexChanged(int)), this, SLOT(onStyleChanged()));
    const char* fmt[] = {SLOT(encFmt_1_ChangedSlot()), SLOT(encFmt_2_ChangedSlot()), SLOT(encFmt_3_ChangedSlot())};
    const char* mode[] = {SLOT(encMode_1_ChangedSlot()), SLOT(encMode_2_ChangedSlot()), SLOT(encMode_3_ChangedSlot())};
    const char* res[] = {SLOT(resolution_1_ChangedSlot()), SLOT(resolution_2_ChangedSlot()), SLOT(resolution_3_ChangedSlot())};
    const char* fps[] = {SLOT(frameRate_1_ChangedSlot()), SLOT(frameRate_2_ChangedSlot()), SLOT(frameRate_3_ChangedSlot())};
    const char* smart[] = {SLOT(rfluxSet_1_ChangedSlot()), SLOT(rfluxSet_2_ChangedSlot()), SLOT(rfluxSet_3_ChangedSlot())};
    for (int i = 0; i < 3; ++i) {
        const Column& c = m_cols[i];
        disconnect(c.format, SIGNAL(currentIndexChanged(int)), this, fmt[i]);
        disconnect(c.mode, SIGNAL(currentIndexChanged(int)), this, mode[i]);
        disconnect(c.resolution, SIGNAL(currentIndexChanged(int)), this, res[i]);
        disconnect(c.frameRate, SIGNAL(currentIndexChanged(int)), this, fps[i]);
        disconnect(c.smart, SIGNAL(currentIndexChanged(int)), this, smart[i]);
    }
    disconnect(ui->oSubGroup, SIGNAL(clicked(bool)), this, SLOT(onSubStateChanged(bool)));
    disconnect(ui->oThirdGroup, SIGNAL(clicked(bool)), this, SLOT(onThirdStateChanged(bool)));
}

// While LoadImageTab switches to tab 0 the load runs here, but its outcome is only recorded in
// m_imageTry, 1 for success and 2 for failure, so that LoadImageTab alone reports it. Otherwise
// the page at index loads if not yet loaded, and a failure shows here.
void CDevEncodeCfg::OnTabIndexChanged(int index)
{
    int result = 0;
    if (index == 0 && !m_imageLoaded && m_inImageSwitch) {
        m_imageTry = LoadImageSteps() == 0 ? 1 : 2;
        return;
    }
    if (index == 0 && !m_imageLoaded)
        result = LoadImageTab();
    else if (index == 1 && !m_encodeLoaded)
        result = LoadEncodeTab();
    else if (index == 2 && !m_osdLoaded)
        result = LoadOsdTab();
    if (result == 1)
        ShowFailure(tr("Failed to obtain configurations."));
}

void CDevEncodeCfg::closeWdtSlot()
{
    close();
}

// ---- Image tab ------------------------------------------------------------------------------

int CDevEncodeCfg::LoadImageTab()
{
    // 1. Making the tab current may load it through OnTabIndexChanged(0); a load tried there
    // is not tried again here, and its failure is reported once, by the caller.
    m_imageTry = 0;
    // The flag is set only around setCurrentIndex, so only that switch is intercepted.
    m_inImageSwitch = true;
    ui->tabWidget->setCurrentIndex(0);
    m_inImageSwitch = false;
    // Loaded earlier or by the intercepted switch: nothing left to do.
    if (m_imageLoaded)
        return 0;
    if (m_imageTry == 2)
        return 1;
    // setCurrentIndex emits only when the index changes; if tab 0 was already current, m_imageTry
    // stays 0 and the load runs here.
    return LoadImageSteps();
}

int CDevEncodeCfg::LoadImageSteps()
{
    // A preview that cannot start only shows a message; the image values still load.
    CServiceManager* svc = CServiceManager::GetInstance();
    // 2.
    if (svc->AvPlayLive(m_curChannel, reinterpret_cast<N_HWND>(ui->frame_image->winId()), 0) != 0)
        ShowFailure(tr("Media stream not ready."));
    // 3.
    m_image = CImageBean();
    // The record is reset before the read, and a failed read leaves m_imageLoaded at 0, so the
    // next tab switch retries.
    if (svc->DevGetImageInfo(m_curChannel, m_image) != 0)
        return 1;
    // 4.-6.
    m_imageLoaded = 1;
    // Sliders are set before ConnectImage, so these initial values are not sent back through
    // ApplyImage.
    const int values[] = {m_image.brightness, m_image.saturation, m_image.contrast,
                          m_image.sharpness, m_image.noiseReduction2D, m_image.noiseReduction3D};
    for (int i = 0; i < 6; ++i)
        ImageSlider(i)->setValue(values[i]);
    // A rotation code outside 0 to 5 leaves no item current.
    ui->oMirrorCombox->setCurrentIndex(ui->oMirrorCombox->findData(m_image.rotation));
    ConnectImage();
    return 0;
}

void CDevEncodeCfg::ConnectImage()
{
    const char* changed[] = {SLOT(brightChangedSlot()), SLOT(saturationChangedSlot()), SLOT(contrastChangedSlot()),
                             SLOT(sharpChangedSlot()), SLOT(denoise2DChangedSlot()), SLOT(denoise3DChangedSlot())};
    const char* pressed[] = {SLOT(brightPressSlot()), SLOT(saturationPressSlot()), SLOT(contrastPressSlot()),
                             SLOT(sharpPressSlot()), SLOT(denoise2DPressSlot()), SLOT(denoise3DPressSlot())};
    const char* released[] = {SLOT(brightReleaseSlot()), SLOT(saturationReleaseSlot()), SLOT(contrastReleaseSlot()),
                              SLOT(sharpReleaseSlot()), SLOT(denoise2DReleaseSlot()), SLOT(denoise3DReleaseSlot())};
    for (int i = 0; i < 6; ++i) {
        connect(ImageSlider(i), SIGNAL(valueChanged(int)), this, changed[i]);
        connect(ImageSlider(i), SIGNAL(sliderPressed()), this, pressed[i]);
        connect(ImageSlider(i), SIGNAL(sliderReleased()), this, released[i]);
    }
    connect(ui->oMirrorCombox, SIGNAL(currentIndexChanged(int)), this, SLOT(mirrorChangedSlot()));
}

// Every change sends the whole image record, all six slider values and the rotation, built from
// the current widgets.
void CDevEncodeCfg::ApplyImage()
{
    m_image.brightness = ui->oBrightnessSlider->value();
    m_image.saturation = ui->oSaturationSlider->value();
    m_image.contrast = ui->oContrastSlider->value();
    m_image.sharpness = ui->oSharpnessSlider->value();
    m_image.noiseReduction2D = ui->oReduction2DSlider->value();
    m_image.noiseReduction3D = ui->oReduction3DSlider->value();
    // With no rotation item current the loaded rotation stands.
    if (ui->oMirrorCombox->currentIndex() >= 0)
        m_image.rotation = ui->oMirrorCombox->currentIndex();
    if (CServiceManager::GetInstance()->DevSetImageInfo(m_curChannel, m_image) != 0)
        ShowFailure(tr("Configuration Failed."));
}

// While a slider is dragged its valueChanged link is cut, so the device gets one update on release
// instead of one per step; changes by keyboard or wheel go through valueChanged directly.
// UniqueConnection keeps the link single if a release arrives while it is still connected.
#define QV_IMAGE_SLOTS(name, slider)                                                                    \
    void CDevEncodeCfg::name##PressSlot()                                                               \
    {                                                                                                   \
        disconnect(ui->slider, SIGNAL(valueChanged(int)), this, SLOT(name##ChangedSlot()));            \
    }                                                                                                   \
    void CDevEncodeCfg::name##ReleaseSlot()                                                             \
    {                                                                                                   \
        connect(ui->slider, SIGNAL(valueChanged(int)), this, SLOT(name##ChangedSlot()), Qt::UniqueConnection); \
        ApplyImage();                                                                                   \
    }                                                                                                   \
    void CDevEncodeCfg::name##ChangedSlot() { ApplyImage(); }

QV_IMAGE_SLOTS(bright, oBrightnessSlider)
QV_IMAGE_SLOTS(saturation, oSaturationSlider)
QV_IMAGE_SLOTS(contrast, oContrastSlider)
QV_IMAGE_SLOTS(sharp, oSharpnessSlider)
QV_IMAGE_SLOTS(denoise2D, oReduction2DSlider)
QV_IMAGE_SLOTS(denoise3D, oReduction3DSlider)
#undef QV_IMAGE_SLOTS

void CDevEncodeCfg::mirrorChangedSlot()
{
    ApplyImage();
}

// ---- Encoding tab ---------------------------------------------------------------------------

int CDevEncodeCfg::LoadEncodeTab()
{
    // Controls are cleared before the reads, so a failed read leaves empty combos and
    // m_encodeLoaded at 0 for a retry on the next tab switch.
    m_streams = tagVideoStreamInfoList();
    m_capability = tagVideoCapabilityInfo();
    for (Column& c : m_cols) {
        for (QComboBox* combo : {c.format, c.resolution, c.frameRate, c.mode, c.gop, c.smart})
            combo->clear();
        c.quality->setValue(0);
        c.smoothing->setValue(0);
    }
    CServiceManager* svc = CServiceManager::GetInstance();
    if (svc->DecGetEncodeCapability(m_curChannel, m_capability) != 0)
        return 1;
    if (svc->DevGetEncodeInfo(m_curChannel, m_streams) != 0)
        return 1;
    m_encodeLoaded = 1;
    FillEncodeControls();
    // Connected only after FillEncodeControls, and with UniqueConnection so repeated loads do not
    // stack duplicate links.
    const char* fmt[] = {SLOT(encFmt_1_ChangedSlot()), SLOT(encFmt_2_ChangedSlot()), SLOT(encFmt_3_ChangedSlot())};
    const char* mode[] = {SLOT(encMode_1_ChangedSlot()), SLOT(encMode_2_ChangedSlot()), SLOT(encMode_3_ChangedSlot())};
    const char* res[] = {SLOT(resolution_1_ChangedSlot()), SLOT(resolution_2_ChangedSlot()), SLOT(resolution_3_ChangedSlot())};
    const char* fps[] = {SLOT(frameRate_1_ChangedSlot()), SLOT(frameRate_2_ChangedSlot()), SLOT(frameRate_3_ChangedSlot())};
    const char* smart[] = {SLOT(rfluxSet_1_ChangedSlot()), SLOT(rfluxSet_2_ChangedSlot()), SLOT(rfluxSet_3_ChangedSlot())};
    for (int i = 0; i < 3; ++i) {
        const Column& c = m_cols[i];
        connect(c.format, SIGNAL(currentIndexChanged(int)), this, fmt[i], Qt::UniqueConnection);
        connect(c.mode, SIGNAL(currentIndexChanged(int)), this, mode[i], Qt::UniqueConnection);
        connect(c.resolution, SIGNAL(currentIndexChanged(int)), this, res[i], Qt::UniqueConnection);
        connect(c.frameRate, SIGNAL(currentIndexChanged(int)), this, fps[i], Qt::UniqueConnection);
        connect(c.smart, SIGNAL(currentIndexChanged(int)), this, smart[i], Qt::UniqueConnection);
    }
    connect(ui->oSubGroup, SIGNAL(clicked(bool)), this, SLOT(onSubStateChanged(bool)), Qt::UniqueConnection);
    connect(ui->oThirdGroup, SIGNAL(clicked(bool)), this, SLOT(onThirdStateChanged(bool)), Qt::UniqueConnection);
    return 0;
}

// Appends to combos LoadEncodeTab has already cleared; data 0 is CBR and 1 VBR, equal to the item
// index, which FillEncodeControls relies on when it selects by index.
void CDevEncodeCfg::resetBitrateTypeList()
{
    for (Column& c : m_cols) {
        c.mode->addItem(tr("CBR"), 0);
        c.mode->addItem(tr("VBR"), 1);
    }
}

// Example: ceiling 25 keeps 1 to 25 and selects 25; a ceiling of 0 empties the list, and dataOf
// then reads 0.
void CDevEncodeCfg::ResetFrameRateList(int column, int ceiling)
{
    QComboBox* c = m_cols[column].frameRate;
    c->clear();
    for (int rate : kFrameRates)
        c->addItem(QString::number(rate), rate);
    for (int i = c->count() - 1; i >= 0; --i)
        if (c->itemData(i).toInt() > ceiling)
            c->removeItem(i);
    c->setCurrentIndex(c->count() - 1);
}

void CDevEncodeCfg::resetMainFrameRateList(int ceiling) { ResetFrameRateList(0, ceiling); }
void CDevEncodeCfg::resetSubFrameRateList(int ceiling) { ResetFrameRateList(1, ceiling); }
void CDevEncodeCfg::resetThirdFrameRateList(int ceiling) { ResetFrameRateList(2, ceiling); }

void CDevEncodeCfg::FillEncodeControls()
{
    const bool camera = m_device.deviceKind == 2 || m_device.deviceKind == 36868;
    // Counts from the device are capped to the array sizes used here: 16 streams, 5 formats, 32
    // resolutions per stream and 53 GOP entries.
    const uint32_t streamCount = std::min<uint32_t>(m_streams.streamCount, 16);
    const uint32_t capCount = std::min<uint32_t>(m_capability.streamCount, 16);
    // Stream types 0 to 2 map to the three columns; other types are skipped.
    auto column = [](uint32_t type) { return type <= 2 ? int(type) : -1; };
    // A main-type stream with a non-zero subIndex fills no column, so only the main stream with
    // subIndex 0 sets the main column.
    auto used = [&](uint32_t i) -> int {
        const tagVideoStreamInfo& s = m_streams.streams[i];
        if (s.streamType == 0 && s.subIndex != 0)
            return -1;
        return column(s.streamType);
    };
    // 1.-3.
    ui->oSubGroup->hide();
    // The optional groups stay hidden unless the device reports that stream.
    ui->oThirdGroup->hide();
    // For non-camera devices the sub stream cannot be switched off here: its group is forced on,
    // made non-checkable and its toggle slot cut.
    if (!camera) {
        ui->oSubGroup->setChecked(true);
        ui->oSubGroup->setCheckable(false);
        disconnect(ui->oSubGroup, SIGNAL(clicked(bool)), this, SLOT(onSubStateChanged(bool)));
    }
    for (uint32_t i = 0; i < streamCount; ++i) {
        const tagVideoStreamInfo& s = m_streams.streams[i];
        QGroupBox* g = s.streamType == 1 ? ui->oSubGroup : s.streamType == 2 ? ui->oThirdGroup : nullptr;
        if (!g)
            continue;
        g->show();
        // A disabled stream's group is collapsed to its title; 16777215 is Qt's largest widget
        // size and undoes a collapse.
        g->setMaximumHeight(s.enabled ? 16777215 : collapsedHeight(g));
        if (g->isCheckable())
            g->setChecked(s.enabled != 0);
        // The third stream is editable only while the sub stream is on, the same rule
        // onSubStateChanged applies.
        if (s.streamType == 1)
            ui->oThirdGroup->setEnabled(s.enabled != 0);
    }
    // 4.
    for (uint32_t i = 0; i < capCount; ++i) {
        // A zero MJPEG maximum leaves the column's previous ceiling in place.
        const int col = column(m_capability.streams[i].streamType);
        if (col >= 0 && m_capability.streams[i].maxFrameRateMjpeg)
            m_maxFpsMjpeg[col] = m_capability.streams[i].maxFrameRateMjpeg;
    }
    // 5.-6.
    const uint32_t formatCount = std::min<uint32_t>(m_capability.formatCount, 5);
    // Every column gets the same format list; codes other than 0, 1 and 2 are skipped.
    for (Column& c : m_cols) {
        c.format->clear();
        for (uint32_t f = 0; f < formatCount; ++f) {
            const uint32_t code = m_capability.formats[f];
            if (code == 0)
                c.format->addItem(QStringLiteral("MJPEG"), 0);
            else if (code == 1)
                c.format->addItem(QStringLiteral("H.264"), 1);
            else if (code == 2)
                c.format->addItem(QStringLiteral("H.265"), 2);
        }
    }
    // Selected by data; a device format missing from the list leaves the combo unselected.
    for (uint32_t i = 0; i < streamCount; ++i)
        if (used(i) >= 0)
            selectData(m_cols[used(i)].format, int(m_streams.streams[i].encodeFormat));
    // 7.
    for (uint32_t i = 0; i < capCount; ++i) {
        // Resolutions come from capability entries matched by stream type, not by position.
        const tagVideoStreamCap& sc = m_capability.streams[i];
        const int col = column(sc.streamType);
        if (col < 0)
            continue;
        QComboBox* r = m_cols[col].resolution;
        r->clear();
        for (uint32_t k = 0; k < std::min<uint32_t>(sc.resolutionCount, 32); ++k) {
            // Example: 1920 by 1080 has product 2073600 and is listed as 1080P with data
            // 1920*1080; 1024 by 768 matches no name and shows 1024*768 as both text and data.
            const quint32 product = sc.resolutions[k].width * sc.resolutions[k].height;
            const QString own = QStringLiteral("%1*%2").arg(sc.resolutions[k].width).arg(sc.resolutions[k].height);
            QString text = own;
            QString key = own;
            for (const NamedResolution& n : kResolutions)
                if (n.product == product) {
                    text = QString::fromLatin1(n.text);
                    key = QString::fromLatin1(n.key);
                }
            r->addItem(text, key);
        }
    }
    // 8.
    for (uint32_t i = 0; i < streamCount; ++i) {
        // A current resolution the capability list lacks is appended so the device's value stays
        // selected; its text equals its key, which findText relies on.
        if (used(i) < 0)
            continue;
        QComboBox* r = m_cols[used(i)].resolution;
        const QString key = QStringLiteral("%1*%2").arg(m_streams.streams[i].width).arg(m_streams.streams[i].height);
        const int at = r->findData(key);
        if (at >= 0) {
            r->setCurrentIndex(at);
        } else {
            r->addItem(key, key);
            r->setCurrentIndex(r->findText(key));
        }
    }
    // 9.-10.
    for (uint32_t i = 0; i < streamCount; ++i) {
        if (used(i) < 0)
            continue;
        const int col = used(i);
        // The frame-rate ceiling comes from the capability entry at the stream's own index; a zero
        // or missing ceiling gives 30 and leaves m_maxFps unchanged.
        const uint32_t ceiling = i < capCount ? m_capability.streams[i].maxFrameRate : 0;
        if (ceiling) {
            ResetFrameRateList(col, int(ceiling));
            m_maxFps[col] = ceiling;
        } else {
            ResetFrameRateList(col, 30);
        }
    }
    // A device frame rate above the ceiling finds no item and leaves the combo unselected.
    for (uint32_t i = 0; i < streamCount; ++i)
        if (used(i) >= 0)
            selectData(m_cols[used(i)].frameRate, int(m_streams.streams[i].frameRate));
    // 11.-14.
    resetBitrateTypeList();
    for (uint32_t i = 0; i < streamCount; ++i) {
        if (used(i) < 0)
            continue;
        const tagVideoStreamInfo& s = m_streams.streams[i];
        Column& c = m_cols[used(i)];
        // Mode data equals the index, so bitRateType selects directly; an out-of-range type clears
        // the combo.
        c.mode->setCurrentIndex(s.bitRateType < uint32_t(c.mode->count()) ? int(s.bitRateType) : -1);
        // The slider is inverted: a stored quality of 2 shows as 8, and CollectEncodeInfo turns it
        // back.
        c.quality->setValue(10 - int(s.quality));
        c.iFrame->setText(QString::number(s.iFrameInterval));
    }
    // 15.-16.
    const uint32_t gopCount = std::min<uint32_t>(m_capability.gopCount, 53);
    for (Column& c : m_cols) {
        c.gop->clear();
        // With no GOP entries a single IP item with data 0 is offered; codes above 3 have no name
        // and are skipped.
        if (gopCount == 0)
            c.gop->addItem(tr("IP"), 0);
        const char* names[] = {"IP", "IBP", "IBBP", "I"};
        for (uint32_t g = 0; g < gopCount; ++g)
            if (m_capability.gops[g] <= 3)
                c.gop->addItem(tr(names[m_capability.gops[g]]), int(m_capability.gops[g]));
    }
    for (uint32_t i = 0; i < streamCount; ++i)
        if (used(i) >= 0)
            selectData(m_cols[used(i)].gop, int(m_streams.streams[i].gop));
    // 17.
    for (uint32_t i = 0; i < streamCount; ++i)
        if (used(i) >= 0)
            m_cols[used(i)].smoothing->setValue(int(m_streams.streams[i].smoothing));
    // 18.
    for (uint32_t i = 0; i < capCount; ++i) {
        // Smart-encoding options come from the capability: 0 hides the combo and its label, 1
        // offers only off, any other value adds basic and advanced.
        const tagVideoStreamCap& sc = m_capability.streams[i];
        const int col = column(sc.streamType);
        if (col < 0)
            continue;
        Column& c = m_cols[col];
        if (sc.smartEncode == 0) {
            c.smartLabel->hide();
            c.smart->hide();
            continue;
        }
        c.smartLabel->show();
        c.smart->show();
        c.smart->clear();
        c.smart->addItem(tr("off"), 0);
        if (sc.smartEncode != 1) {
            c.smart->addItem(tr("Basic Mode"), 1);
            c.smart->addItem(tr("Advanced Mode"), 2);
        }
        // The current mode is read from the stream at the same index as the capability entry; a
        // mode beyond the offered items clears the combo.
        const uint32_t mode = i < streamCount ? m_streams.streams[i].smartMode : 0;
        c.smart->setCurrentIndex(mode < uint32_t(c.smart->count()) ? int(mode) : -1);
    }
    // 19.
    rfluxSet_1_ChangedSlot();
    // These handlers are run by hand because LoadEncodeTab connects the combos only after this
    // returns. The smart-mode handlers also run Recommend, which overwrites the bit-rate edit, so
    // the device's own bit rates are written after them, last.
    rfluxSet_2_ChangedSlot();
    rfluxSet_3_ChangedSlot();
    encMode_1_ChangedSlot();
    encMode_2_ChangedSlot();
    encMode_3_ChangedSlot();
    // 20.
    for (uint32_t i = 0; i < streamCount; ++i)
        if (used(i) >= 0)
            m_cols[used(i)].bitRate->setText(QString::number(m_streams.streams[i].bitRate));
}

// Every dependent control is re-enabled first; MJPEG then disables bit rate, I-frame interval,
// smart encoding and smoothing, forces VBR and smart off, and limits frame rates by the MJPEG
// ceiling, while H.264 and H.265 use the regular ceiling. The recommendation is recomputed at the
// end.
void CDevEncodeCfg::FormatChanged(int col)
{
    Column& c = m_cols[col];
    for (QWidget* w : {static_cast<QWidget*>(c.bitRate), static_cast<QWidget*>(c.mode), static_cast<QWidget*>(c.iFrame),
                       static_cast<QWidget*>(c.smart), static_cast<QWidget*>(c.smoothing)})
        w->setEnabled(true);
    const int format = dataOf(c.format);
    if (format == 0) {
        c.bitRate->setEnabled(false);
        // Index 1 is VBR; when the mode combo is connected this also runs ModeChanged, which
        // enables the quality slider.
        c.mode->setCurrentIndex(1);
        c.mode->setEnabled(false);
        c.iFrame->setEnabled(false);
        c.smart->setCurrentIndex(0);
        c.smart->setEnabled(false);
        c.smoothing->setEnabled(false);
        // Rebuilding the frame-rate list emits its change signal when connected, which recommends
        // once more before the final Recommend below.
        ResetFrameRateList(col, int(m_maxFpsMjpeg[col]));
    } else if (format == 1 || format == 2) {
        ResetFrameRateList(col, int(m_maxFps[col]));
    }
    Recommend(col);
}

void CDevEncodeCfg::ModeChanged(int col)
{
    Column& c = m_cols[col];
    const int mode = dataOf(c.mode);
    // CBR disables the quality slider and VBR enables it; with no mode selected the slider is left
    // as it is.
    if (mode == 0)
        c.quality->setEnabled(false);
    else if (mode == 1)
        c.quality->setEnabled(true);
}

void CDevEncodeCfg::SmartChanged(int col)
{
    Column& c = m_cols[col];
    // A hidden smart combo counts as off, whatever it holds.
    const int smart = c.smart->isHidden() ? 0 : dataOf(c.smart);
    if (smart == 0) {
        c.mode->setEnabled(true);
        for (QWidget* w : c.smartRows)
            w->show();
    } else if (smart == 1 || smart == 2) {
        // Smart encoding forces VBR and hides the I-frame, GOP and smoothing rows; turning it off
        // re-enables the mode choice and shows them again.
        c.mode->setCurrentIndex(1);
        c.mode->setEnabled(false);
        for (QWidget* w : c.smartRows)
            w->hide();
    }
    Recommend(col);
}

// Starts from the resolution's base, or the shown value when the key has none, scales by frame
// rate, smart mode and format, and rounds up to a multiple of 128 after each stage. Example:
// 1280*720 at 25 fps, basic smart mode, H.265: base 2048, unchanged by 25 fps, times 0.75 is 1536,
// halved for H.265 gives 768.
quint32 CDevEncodeCfg::RecommendedBitRate(const QString& key, qulonglong shown, int frameRate, int smart, int format)
{
    quint64 v = shown;
    for (const BaseRate& b : kBaseRates)
        if (key == QLatin1String(b.key))
            v = QByteArray(b.base).toULongLong();
    // Up to 19 fps halves the value and 31 to 60 raises it by half; 20 to 30 and anything above 60
    // keep it.
    const quint32 fps = quint32(frameRate);
    if (fps <= 19)
        v = quint64(double(v) * 0.5);
    else if (fps >= 31 && fps <= 60)
        v = quint64(double(v) * 1.5);
    quint32 r = roundUp128(v);
    // Advanced mode (2) halves; basic mode (1) takes three quarters, except for the two keys
    // named, which keep the full value.
    if (smart == 2)
        r = quint32(r * 0.5);
    else if (smart == 1 && key != QLatin1String("3840*2160") && key != QLatin1String("4000*3000"))
        r = quint32(r * 0.75);
    r = roundUp128(r);
    // H.265 (format 2) halves the result.
    if (format == 2)
        r = quint32(r * 0.5);
    return roundUp128(r);
}

// Overwrites the bit-rate edit with a recommendation for the column's current resolution, frame
// rate, smart mode and format.
void CDevEncodeCfg::Recommend(int col)
{
    Column& c = m_cols[col];
    const QString key = c.resolution->currentIndex() < 0 ? QString() : c.resolution->currentData().toString();
    const int smart = c.smart->isHidden() ? 0 : dataOf(c.smart);
    bool ok = false;
    // Text that does not parse counts as 0, which matters only for a resolution without a base.
    qulonglong shown = c.bitRate->text().toULongLong(&ok, 10);
    if (!ok)
        shown = 0;
    const quint32 v = RecommendedBitRate(key, shown, dataOf(c.frameRate), smart, dataOf(c.format));
    c.bitRate->setText(QString::number(v));
}

void CDevEncodeCfg::encFmt_1_ChangedSlot() { FormatChanged(0); }
void CDevEncodeCfg::encMode_1_ChangedSlot() { ModeChanged(0); }
void CDevEncodeCfg::resolution_1_ChangedSlot() { Recommend(0); }
void CDevEncodeCfg::frameRate_1_ChangedSlot() { Recommend(0); }
void CDevEncodeCfg::rfluxSet_1_ChangedSlot() { SmartChanged(0); }
// These three slots only recompute the recommendation for their column.
void CDevEncodeCfg::resetMainbyteByOtherparameter() { Recommend(0); }
void CDevEncodeCfg::encFmt_2_ChangedSlot() { FormatChanged(1); }
void CDevEncodeCfg::encMode_2_ChangedSlot() { ModeChanged(1); }
void CDevEncodeCfg::resolution_2_ChangedSlot() { Recommend(1); }
void CDevEncodeCfg::frameRate_2_ChangedSlot() { Recommend(1); }
void CDevEncodeCfg::rfluxSet_2_ChangedSlot() { SmartChanged(1); }
void CDevEncodeCfg::resetSubbyteByOtherparameter() { Recommend(1); }
void CDevEncodeCfg::encFmt_3_ChangedSlot() { FormatChanged(2); }
void CDevEncodeCfg::encMode_3_ChangedSlot() { ModeChanged(2); }
void CDevEncodeCfg::resolution_3_ChangedSlot() { Recommend(2); }
void CDevEncodeCfg::frameRate_3_ChangedSlot() { Recommend(2); }
void CDevEncodeCfg::rfluxSet_3_ChangedSlot() { SmartChanged(2); }
void CDevEncodeCfg::resetThirdbyteByOtherparameter() { Recommend(2); }

// Turning the sub stream off while the third is on asks first: yes (1) collapses both groups and
// unchecks the third; any other answer checks the sub stream again and returns. The third group is
// then enabled only while the sub stream is on.
void CDevEncodeCfg::onSubStateChanged(bool checked)
{
    if (checked) {
        ui->oSubGroup->setMaximumHeight(16777215);
    } else if (ui->oThirdGroup->isChecked()) {
        if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("This operation will also disable the third stream. Continue?")) == 1) {
            ui->oSubGroup->setMaximumHeight(collapsedHeight(ui->oSubGroup));
            ui->oThirdGroup->setMaximumHeight(collapsedHeight(ui->oThirdGroup));
            ui->oThirdGroup->setChecked(false);
        } else {
            // setChecked does not emit clicked, so re-checking here does not re-enter this slot.
            ui->oSubGroup->setChecked(true);
            return;
        }
    } else {
        ui->oSubGroup->setMaximumHeight(collapsedHeight(ui->oSubGroup));
    }
    ui->oThirdGroup->setEnabled(ui->oSubGroup->isChecked());
}

// A switched-off third stream collapses to its title height; a switched-on one may grow to any
// height.
void CDevEncodeCfg::onThirdStateChanged(bool checked)
{
    ui->oThirdGroup->setMaximumHeight(checked ? 16777215 : collapsedHeight(ui->oThirdGroup));
}

// Writes the widget values into m_streams in place, for stream types 0 to 2 only; each stream
// reads the column of its type.
void CDevEncodeCfg::CollectEncodeInfo()
{
    const uint32_t n = std::min<uint32_t>(m_streams.streamCount, 16);
    for (uint32_t i = 0; i < n; ++i) {
        tagVideoStreamInfo& s = m_streams.streams[i];
        if (s.streamType > 2)
            continue;
        const Column& c = m_cols[s.streamType];
        // The main stream is always sent enabled; a checkable group's state decides for the
        // others.
        if (s.streamType == 0)
            s.enabled = 1;
        else if (c.group->isCheckable())
            s.enabled = c.group->isChecked() ? 1 : 0;
        // A sub stream without check box keeps its loaded state.
        s.encodeFormat = uint32_t(dataOf(c.format));
        const QString key = c.resolution->currentIndex() < 0 ? QString() : c.resolution->currentData().toString();
        // The resolution key is split at the star: 1280*720 gives width 1280 and height 720, and
        // no selection gives 0 and 0.
        s.width = key.section(QLatin1Char('*'), 0, 0).toUInt(nullptr, 10);
        s.height = key.section(QLatin1Char('*'), 1, 1).toUInt(nullptr, 10);
        s.frameRate = uint32_t(dataOf(c.frameRate));
        s.bitRate = c.bitRate->text().toUInt(nullptr, 10);
        s.bitRateType = uint32_t(dataOf(c.mode));
        // Undoes the slider inversion from FillEncodeControls: slider 8 gives quality 2.
        s.quality = uint32_t(10 - c.quality->value());
        s.iFrameInterval = c.iFrame->text().toUInt(nullptr, 10);
        s.gop = uint32_t(dataOf(c.gop));
        s.smoothing = uint32_t(c.smoothing->value());
        s.smartMode = uint32_t(dataOf(c.smart));
    }
}

// Checks only stream types 0 to 2, the ones CollectEncodeInfo fills.
bool CDevEncodeCfg::EncodeFieldsValid() const
{
    const uint32_t n = std::min<uint32_t>(m_streams.streamCount, 16);
    for (uint32_t i = 0; i < n; ++i) {
        const tagVideoStreamInfo& s = m_streams.streams[i];
        if (s.streamType > 2)
            continue;
        if (s.bitRate < 128 || s.bitRate > 16384 || s.iFrameInterval < 5 || s.iFrameInterval > 250)
            return false;
    }
    return true;
}

void CDevEncodeCfg::on_oEncodeCfgBtn_clicked()
{
    // Kept because CollectEncodeInfo edits m_streams in place; a rejected set is put back so the
    // next collect starts from the loaded values.
    const tagVideoStreamInfoList loaded = m_streams;
    CollectEncodeInfo();
    // A bit rate or I-frame interval outside its range (empty included) is never sent.
    if (!EncodeFieldsValid()) {
        m_streams = loaded;
        ShowFailure(tr("Configuration Failed."));
        return;
    }
    if (CServiceManager::GetInstance()->DevSetEncodeInfo(m_curChannel, m_streams) == 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Configuration succeeded")));
    else
        ShowFailure(tr("Configuration Failed."));
}

// ---- Display-area page ----------------------------------------------------------------------

namespace {

// Pairs a device date-format code with the pattern shown as the item's text; only codes the device
// lists and this table knows are offered, in the device's order.
const struct
{
    uint32_t code;
    const char* text;
} kDateFormats[] = {{0, "yyyy-MM-dd"},     {1, "MM-dd-yyyy"},          {100, "dd/MM/yyyy"},
                    {101, "MM/dd/yyyy"},   {102, "dd MMMM, yyyy"},     {103, "MMMM dd, yyyy"},
                    {104, "dddd, dd MMMM, yyyy"}, {105, "dddd, MMMM dd, yyyy"}, {106, "yyyy/MM/dd"},
                    {107, "yyyy, MMMM dd"}, {108, "dddd, yy, MM dd"}};
// Time formats work the same way, but their text passes through tr.
const struct
{
    uint32_t code;
    const char* text;
} kTimeFormats[] = {{0, "HH:mm:ss"}, {1, "hh:mm:ss t.t."}, {2, "hh:mm:ss tt"}, {3, "tt hh:mm:ss"},
                    {5, "HH:mm:ss.xxx"}, {6, "hh:mm:ss.xxx tt"}};

// UTF-8 text of at most 67 bytes, cut before a character that would not fit whole.
void putLineText(tagOsdLine& line, const QString& text)
{
    QByteArray bytes = text.toUtf8();
    int n = std::min(bytes.size(), int(sizeof(line.lineText)) - 1);
    // UTF-8 continuation bytes start with bits 10, so stepping back over them lands on a
    // character's first byte. Example: 66 ASCII bytes then a three-byte character; the cut at 67
    // falls inside it, moves back to 66, and the whole character is dropped.
    while (n < bytes.size() && n > 0 && (uchar(bytes.at(n)) & 0xC0) == 0x80)
        --n;
    bytes.truncate(n);
    std::memset(line.lineText, 0, sizeof(line.lineText));
    std::memcpy(line.lineText, bytes.constData(), size_t(bytes.size()));
}

QString lineText(const tagOsdLine& line)
{
    // strnlen stops at the field's end, so a field filled without a terminating zero is still read
    // within its bounds.
    return QString::fromUtf8(line.lineText, int(strnlen(line.lineText, sizeof(line.lineText))));
}

} // namespace

// Starts the live preview, then reads capability, content and style; if any read fails the table
// and style groups are hidden, m_osdLoaded stays 0 and the caller reports the failure.
int CDevEncodeCfg::LoadOsdTab()
{
    ui->oLivePlayWidget->PlayLive(m_curChannel, reinterpret_cast<N_HWND>(ui->oLivePlayWidget->winId()));
    ui->areaGroup->hide();
    ui->oPeocountCbx->hide();
    m_osdCapability = tagOsdCapabilities();
    m_osdContent = tagOsdContent();
    m_osdStyle = tagOsdContentStyle();
    CServiceManager* svc = CServiceManager::GetInstance();
    if (svc->DecGetOsdCapability(m_curChannel, m_osdCapability) != 0
        || svc->DevGetOsdContentInfo(m_curChannel, m_osdContent) != 0
        || svc->DevGetOsdContentStyleInfo(m_curChannel, m_osdStyle) != 0) {
        ui->tableWidget->hide();
        ui->styleGroup->hide();
        if (!IsCamera())
            ui->oNvrChanelgroup->hide();
        return 1;
    }
    m_osdLoaded = 1;
    m_peopleCount = false;
    if (!IsCamera()) {
        // People counting is offered only on non-camera devices whose first eight content kinds
        // include the kind tested here.
        for (int i = 0; i < 8; ++i)
            if (m_osdCapability.contentKinds[i] == 14)
                m_peopleCount = true;
        if (m_peopleCount)
            ui->oPeocountCbx->show();
    }
    // Positions are kept for at most eight areas, the number m_osdPos and the preview handle.
    const unsigned areas = std::min(m_osdCapability.areaCount, 8u);
    for (unsigned i = 0; i < areas; ++i)
        m_osdPos[i] = QPoint(int(m_osdContent.items[i].posX), int(m_osdContent.items[i].posY));
    FillOsdPage();
    return 0;
}

// At most 8 rows, the bound the row handlers check before touching m_osdRows.
unsigned CDevEncodeCfg::OsdRowCount() const
{
    return std::min(m_osdCapability.overlayLineCount, 8u);
}

// On uses UniqueConnection, so calling it again does not double a link; off removes each link.
void CDevEncodeCfg::ConnectOsdControls(bool on)
{
    const auto link = [this, on](QObject* sender, const char* signal, const char* slot) {
        if (on)
            connect(sender, signal, this, slot, Qt::UniqueConnection);
        else
            disconnect(sender, signal, this, slot);
    };
    for (QComboBox* c : {ui->oDateFmtCombo, ui->oTimeFmtCombo, ui->oFontSizecombo})
        link(c, SIGNAL(currentIndexChanged(int)), SLOT(onStyleChanged()));
    link(ui->tableWidget, SIGNAL(itemSelectionChanged()), SLOT(OnSelectionAreaChanged()));
    link(ui->XAxisEdit, SIGNAL(editingFinished()), SLOT(OnCurAreaPosChanged()));
    link(ui->YAxisEdit, SIGNAL(editingFinished()), SLOT(OnCurAreaPosChanged()));
    link(ui->oAlignCombo, SIGNAL(currentIndexChanged(int)), SLOT(OnAreaAlignChanged()));
    link(ui->oShowNameCbx, SIGNAL(clicked(bool)), SLOT(onShowNameStateChanged()));
    link(ui->oTimeCbx, SIGNAL(clicked(bool)), SLOT(onTimeStateChanged()));
    link(ui->oPeocountCbx, SIGNAL(clicked(bool)), SLOT(onPeocountStateChanged()));
    link(ui->oNvrCamnameEdit, SIGNAL(editingFinished()), SLOT(onEditingFinished()));
}

void CDevEncodeCfg::FillOsdPage()
{
    // 1.
    const bool usable = m_osdCapability.supportLevel == 1 && m_osdCapability.areaCount && m_osdCapability.overlayLineCount;
    // The table and style group are shown only when the support level is 1 and both area and line
    // counts are non-zero.
    ui->tableWidget->setVisible(usable);
    ui->styleGroup->setVisible(usable);
    if (!IsCamera())
        ui->oNvrChanelgroup->setVisible(usable);
    // 2.
    ConnectOsdControls(false);
    // 3.-6.
    ui->oDateFmtCombo->clear();
    // Each device code is looked up in kDateFormats; a code the table lacks adds no item.
    for (unsigned i = 0; i < std::min(m_osdCapability.dateFormatCount, 15u); ++i)
        for (const auto& f : kDateFormats)
            if (f.code == m_osdCapability.dateFormats[i])
                ui->oDateFmtCombo->addItem(QString::fromLatin1(f.text), int(f.code));
    selectData(ui->oDateFmtCombo, int(m_osdStyle.dateFormat));
    ui->oTimeFmtCombo->clear();
    for (unsigned i = 0; i < std::min(m_osdCapability.timeFormatCount, 7u); ++i)
        for (const auto& f : kTimeFormats)
            if (f.code == m_osdCapability.timeFormats[i])
                ui->oTimeFmtCombo->addItem(tr(f.text), int(f.code));
    selectData(ui->oTimeFmtCombo, int(m_osdStyle.timeFormat));
    // Without font-size support the combo is hidden, and onStyleChanged leaves fontSize as loaded.
    if (m_osdCapability.fontSizeSupported) {
        ui->oFontSizecombo->show();
        ui->oFontSizecombo->clear();
        ui->oFontSizecombo->addItem(tr("X-large"), 0);
        ui->oFontSizecombo->addItem(tr("Large"), 1);
        ui->oFontSizecombo->addItem(tr("Medium"), 2);
        ui->oFontSizecombo->addItem(tr("Small"), 3);
        selectData(ui->oFontSizecombo, int(m_osdStyle.fontSize));
    } else {
        ui->oFontSizecombo->hide();
    }
    ui->oAlignCombo->clear();
    ui->oAlignCombo->addItem(tr("Left"), 0);
    ui->oAlignCombo->addItem(tr("Right"), 1);
    // 7.
    ui->tableWidget->clearContents();
    ui->tableWidget->setRowCount(0);
    // Without content support the page stops after the style combos, with an empty table.
    if (!m_osdCapability.contentSupported)
        return;
    // 8.
    ui->tableWidget->setColumnCount(3);
    ui->tableWidget->setHorizontalHeaderLabels({tr("No."), tr("Position"), tr("Overlay OSD Content")});
    ui->tableWidget->setColumnWidth(0, 40);
    ui->tableWidget->setColumnWidth(1, 70);
    ui->tableWidget->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->tableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tableWidget->horizontalHeader()->setStretchLastSection(true);
    // 9.
    for (unsigned r = 0; r < OsdRowCount(); ++r) {
        ui->tableWidget->insertRow(int(r));
        // The row object for this index is replaced on every fill; the old one is freed first.
        delete m_osdRows[r];
        auto* row = new TableRowDataOsd(r);
        m_osdRows[r] = row;
        row->SetAreaCount(m_osdCapability.areaCount);
        ui->tableWidget->setItem(int(r), 0, row->m_pItem);
        ui->tableWidget->setCellWidget(int(r), 1, row->m_pArea);
        ui->tableWidget->setCellWidget(int(r), 2, row->m_pContent);
        row->SetContentKinds(m_osdCapability.contentKinds, m_osdCapability.kindCount);
        // No content kind is preselected, so rows PutContentIntoRows does not fill stay blank.
        row->m_pContent->setCurrentIndex(-1);
        row->m_pItem->setText(QString::number(r + 1));
        ui->tableWidget->setRowCount(int(r + 1));
    }
    // 10.-12.
    ui->tableWidget->selectRow(0);
    // Rows are filled while the controls are still disconnected, so setting them sends nothing to
    // the device.
    PutContentIntoRows();
    for (unsigned r = 0; r < OsdRowCount(); ++r) {
        // The row objects are new on each fill, so these links are not duplicated.
        connect(m_osdRows[r], SIGNAL(signalSelectRow(int)), this, SLOT(OnCellClicked(int)));
        connect(m_osdRows[r], SIGNAL(signalContentChanged()), this, SLOT(onContentChanged()));
        connect(m_osdRows[r]->m_pArea, SIGNAL(currentIndexChanged(int)), this, SLOT(onAreaChanged()));
    }
    // 13.-14.
    ShowOsdAreas();
    // Links are restored only after the page is filled.
    ConnectOsdControls(true);
}

// Items fill table rows in order, one row per line. On non-camera devices items 0 and 1, and item
// 2 with people counting, are fixed: their lines appear with the row's combos disabled, and their
// shown flags go to the name, time and people-count check boxes. Other items count only when shown
// and fill rows until a line of kind 0. Example: a shown item with line kinds 5, 1, 0 fills two
// rows, the second with its custom text.
void CDevEncodeCfg::PutContentIntoRows()
{
    unsigned row = 0;
    const unsigned rows = OsdRowCount();
    const unsigned items = std::min(m_osdContent.itemCount, 32u);
    for (unsigned i = 0; i < items && row < rows; ++i) {
        const tagOsdItem& item = m_osdContent.items[i];
        const unsigned nSlots = std::min(item.lineSlots, 8u);
        const bool fixed = !IsCamera() && (i < 2 || (i == 2 && m_peopleCount));
        if (!fixed) {
            if (!item.shown || !nSlots)
                continue;
            for (unsigned j = 0; j < nSlots && row < rows && item.lines[j].lineKind != 0; ++j, ++row) {
                TableRowDataOsd* r = m_osdRows[row];
                selectData(r->m_pArea, int(i));
                selectData(r->m_pContent, int(item.lines[j].lineKind));
                // Kind 1 carries custom text, which is written into the combo's edit field.
                if (item.lines[j].lineKind == 1)
                    r->m_pContent->setEditText(lineText(item.lines[j]));
                // The row remembers the text its combo shows after the selection.
                r->m_strText = r->m_pContent->currentText();
            }
            continue;
        }
        if (!nSlots)
            continue;
        for (unsigned j = 0; j < nSlots && row < rows; ++j, ++row) {
            TableRowDataOsd* r = m_osdRows[row];
            selectData(r->m_pArea, int(i));
            selectData(r->m_pContent, int(item.lines[j].lineKind));
            r->m_pArea->setEnabled(false);
            r->m_pContent->setEnabled(false);
        }
        // The check boxes and the camera name are set from items 0 to 2 each time a fixed item is
        // filled.
        ui->oShowNameCbx->setChecked(m_osdContent.items[0].shown != 0);
        ui->oNvrCamnameEdit->setText(lineText(m_osdContent.items[0].lines[0]));
        ui->oTimeCbx->setChecked(m_osdContent.items[1].shown != 0);
        if (m_peopleCount)
            ui->oPeocountCbx->setChecked(m_osdContent.items[2].shown != 0);
    }
}

void CDevEncodeCfg::ShowOsdAreas()
{
    // The preview has eight areas; later items are not drawn.
    const unsigned items = std::min(m_osdContent.itemCount, 8u);
    for (unsigned i = 0; i < items; ++i)
        ui->oLivePlayWidget->SetArea(i, QPoint(int(m_osdContent.items[i].posX), int(m_osdContent.items[i].posY)),
                                     tr("Area%1").arg(i + 1), int(m_osdContent.items[i].shown));
}

void CDevEncodeCfg::OnCellClicked(int nRow)
{
    ui->tableWidget->setCurrentCell(nRow, 0);
}

// The selected row's area combo holds an item index; that item's position and alignment fill the
// area panel.
void CDevEncodeCfg::OnSelectionAreaChanged()
{
    const int row = ui->tableWidget->currentRow();
    if (row < 0 || row >= 8 || !m_osdRows[row])
        return;
    const int code = m_osdRows[row]->m_pArea->currentIndex() < 0 ? -1 : m_osdRows[row]->m_pArea->currentData().toInt();
    if (code < 0 || code >= 8) {
        // No area, or one beyond the eight the page positions.
        m_curArea = -1;
        ui->areaGroup->hide();
        return;
    }
    m_curArea = code;
    ui->areaGroup->show();
    ui->areaGroup->setTitle(tr("Overlay Area%1").arg(code + 1));
    ui->XAxisEdit->setText(QString::number(m_osdContent.items[code].posX));
    ui->YAxisEdit->setText(QString::number(m_osdContent.items[code].posY));
    // The alignment combo is disconnected while it is set, so selecting a row does not send the
    // style.
    disconnect(ui->oAlignCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(OnAreaAlignChanged()));
    // An alignment code beyond the two items leaves no alignment selected.
    ui->oAlignCombo->setCurrentIndex(int(m_osdStyle.alignments[code]) < ui->oAlignCombo->count() ? int(m_osdStyle.alignments[code]) : -1);
    connect(ui->oAlignCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(OnAreaAlignChanged()), Qt::UniqueConnection);
}

void CDevEncodeCfg::onAreaChanged()
{
    OnSelectionAreaChanged();
    const int row = ui->tableWidget->currentRow();
    // After refreshing the panel, content is saved only when the row has content text.
    if (row >= 0 && row < 8 && m_osdRows[row] && !m_osdRows[row]->m_pContent->currentText().isEmpty())
        SaveOsdContent();
}

void CDevEncodeCfg::onContentChanged()
{
    SaveOsdContent();
}

// Rebuilds the content record from the table rows and sends it. For cameras a fresh record keeps
// each item's slot count and position and gains one line per row, in the first line of kind 0; the
// preview is updated only after a successful send. Other devices edit the loaded record: every
// item is hidden, then each row shows its item again; fixed items follow their check boxes and the
// others replace the first line of non-zero kind.
void CDevEncodeCfg::SaveOsdContent()
{
    const unsigned items = std::min(m_osdContent.itemCount, 32u);
    auto rowContent = [this](unsigned r, QString& text, int& code) {
        text = m_osdRows[r]->m_pContent->currentText();
        bool ok = false;
        code = m_osdRows[r]->m_pArea->currentData().toInt(&ok);
        // No area selected gives -1 and the row is skipped; area data that is not a number reads
        // as area 0.
        if (!ok || m_osdRows[r]->m_pArea->currentIndex() < 0)
            code = m_osdRows[r]->m_pArea->currentIndex() < 0 ? -1 : 0;
    };
    auto setLine = [](tagOsdLine& line, TableRowDataOsd* row, const QString& text, bool keepText) {
        const int at = row->m_pContent->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // Text found at an index above 0 is stored as that item's kind; anything else becomes
        // custom text of kind 1, cut to fit by putLineText. keepText leaves an existing custom
        // text in place for a predefined kind.
        if (at > 0) {
            line.lineKind = uint32_t(row->m_pContent->itemData(at).toInt());
            if (!keepText)
                std::memset(line.lineText, 0, sizeof(line.lineText));
        } else {
            line.lineKind = 1;
            putLineText(line, text);
        }
    };
    if (IsCamera()) {
        tagOsdContent rec;
        rec.itemCount = m_osdContent.itemCount;
        for (unsigned i = 0; i < items; ++i) {
            rec.items[i].lineSlots = m_osdContent.items[i].lineSlots;
            rec.items[i].reserved2 = m_osdContent.items[i].reserved2;
            if (i < 8) {
                rec.items[i].posX = uint32_t(m_osdPos[i].x());
                rec.items[i].posY = uint32_t(m_osdPos[i].y());
            }
        }
        for (unsigned r = 0; r < OsdRowCount(); ++r) {
            QString text;
            int code = 0;
            rowContent(r, text, code);
            // Rows without an area, without text, or naming an item beyond the record are skipped.
            if (code < 0 || text.isEmpty() || code >= int(items))
                continue;
            tagOsdItem& item = rec.items[code];
            item.shown = 1;
            const unsigned nSlots = std::min(item.lineSlots, 8u);
            for (unsigned j = 0; j < nSlots; ++j)
                if (item.lines[j].lineKind == 0) {
                    setLine(item.lines[j], m_osdRows[r], text, false);
                    break;
                }
        }
        m_osdContent = rec;
        if (CServiceManager::GetInstance()->DevSetOsdContentInfo(m_curChannel, m_osdContent) == 0)
            ShowOsdAreas();
        else
            ShowFailure(tr("Configuration Failed."));
        return;
    }
    // Positions are copied from m_osdPos only for the first eight items; the rest keep their
    // loaded ones.
    for (unsigned i = 0; i < items; ++i) {
        if (i < 8) {
            m_osdContent.items[i].posX = uint32_t(m_osdPos[i].x());
            m_osdContent.items[i].posY = uint32_t(m_osdPos[i].y());
        }
        m_osdContent.items[i].shown = 0;
    }
    for (unsigned r = 0; r < OsdRowCount(); ++r) {
        QString text;
        int code = 0;
        rowContent(r, text, code);
        if (code < 0 || text.isEmpty() || code >= int(items))
            continue;
        tagOsdItem& item = m_osdContent.items[code];
        if (code == 0) {
            item.shown = ui->oShowNameCbx->isChecked() ? 1 : 0;
            // The camera name line is rewritten from the edit on every save that reaches item 0.
            putLineText(item.lines[0], ui->oNvrCamnameEdit->text());
        } else if (code == 1) {
            item.shown = ui->oTimeCbx->isChecked() ? 1 : 0;
        } else if (code == 2 && m_peopleCount) {
            item.shown = ui->oPeocountCbx->isChecked() ? 1 : 0;
        } else {
            item.shown = 1;
            const unsigned nSlots = std::min(item.lineSlots, 8u);
            for (unsigned j = 0; j < nSlots; ++j)
                if (item.lines[j].lineKind != 0) {
                    setLine(item.lines[j], m_osdRows[r], text, true);
                    break;
                }
        }
    }
    // Non-camera devices update the preview before the send, whatever its result.
    ShowOsdAreas();
    if (CServiceManager::GetInstance()->DevSetOsdContentInfo(m_curChannel, m_osdContent) != 0)
        ShowFailure(tr("Configuration Failed."));
}

void CDevEncodeCfg::OnCurAreaPosChanged()
{
    if (m_curArea < 0 || m_curArea >= 8)
        return;
    // toInt on text that is not a number gives 0.
    const QPoint p(ui->XAxisEdit->text().toInt(), ui->YAxisEdit->text().toInt());
    // An unchanged position sends nothing.
    if (p == m_osdPos[m_curArea])
        return;
    ui->oLivePlayWidget->SetAreaPos(unsigned(m_curArea), p);
    m_osdPos[m_curArea] = p;
    SaveOsdContent();
}

// Called when an area is dragged in the preview. The edits are updated only when that area's panel
// is shown; setText does not emit editingFinished, so the save below runs once.
void CDevEncodeCfg::OnAreaPosChanged(ulong index, QPoint pos)
{
    if (index >= 8 || pos == m_osdPos[index])
        return;
    if (long(index) == m_curArea) {
        ui->XAxisEdit->setText(QString::number(pos.x()));
        ui->YAxisEdit->setText(QString::number(pos.y()));
    }
    m_osdPos[index] = pos;
    SaveOsdContent();
}

// The alignment is stored for this area, then the whole style record is sent.
void CDevEncodeCfg::OnAreaAlignChanged()
{
    if (m_curArea < 0 || m_curArea >= 8)
        return;
    m_osdStyle.alignments[m_curArea] = uint32_t(dataOf(ui->oAlignCombo));
    onStyleChanged();
}

// Sends the whole style record built from the combos; an empty combo sends 0, and font size is
// read only when supported.
void CDevEncodeCfg::onStyleChanged()
{
    m_osdStyle.dateFormat = uint32_t(dataOf(ui->oDateFmtCombo));
    m_osdStyle.timeFormat = uint32_t(dataOf(ui->oTimeFmtCombo));
    if (m_osdCapability.fontSizeSupported)
        m_osdStyle.fontSize = uint32_t(dataOf(ui->oFontSizecombo));
    if (CServiceManager::GetInstance()->DevSetOsdContentStyleInfo(m_curChannel, m_osdStyle) != 0)
        ShowFailure(tr("Configuration Failed."));
}

void CDevEncodeCfg::onShowNameStateChanged() { SaveOsdContent(); }
void CDevEncodeCfg::onTimeStateChanged() { SaveOsdContent(); }
void CDevEncodeCfg::onPeocountStateChanged() { SaveOsdContent(); }

// Name edits are saved only while the name is shown; otherwise the edit waits for the next save,
// which reads it again.
void CDevEncodeCfg::onEditingFinished()
{
    if (ui->oShowNameCbx->isChecked())
        SaveOsdContent();
}
