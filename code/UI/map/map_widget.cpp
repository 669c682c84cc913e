/*
 * A QGraphicsView that draws the current map picture as its background, centred on the scene
 * origin, with one MapGraphicsItem per hot zone or hot spot of that map. A map is shown by
 * LoadMap, then RestoreMapPos, then LoadItems. LoadMap fits the picture, RestoreMapPos reapplies
 * the stored zoom and scroll values, and LoadItems builds the items. Zoom is a hidden slider
 * value, with each unit worth a factor of 1.02. The hidden scroll bars hold the position, and each
 * change is written back through EmapModifyMapPos and mirrored as a rectangle on the preview
 * thumbnail. Adding, deleting and clearing alarms only call the service; the scene changes when a
 * reload path such as OnMapModified runs.
 */
#include "map_widget.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "common_private_file.h"
#include "map_alarmdlg.h"
#include "map_graphicsitem.h"
#include "map_playbackdlg.h"
#include "map_previewpanel.h"
#include "map_prevwdt.h"
#include "map_scene.h"
#include "map_pointedit.h"
#include "map_sellist.h"
#include "map_zoneedit.h"
#include "my_messagbox.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QCursor>
#include <QKeyEvent>
#include <QMimeData>
#include "pop_info.h"
#include "pop_msg.h"
#include "widget_form.h"
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace {
// Slider units are exponents of kZoomBase: going from value a to value b scales the view by
// 1.02^(b−a). The construction value 400 is the identity transform. So 300 is about 0.14x, 450
// about 2.69x, and one 40-unit step about 2.21x.
constexpr int kMinZoom = 300;
constexpr int kMaxZoom = 450;
constexpr int kZoomStep = 40;
constexpr double kZoomBase = 1.02;
// The preview box that the thumbnail is fitted into, in pixels.
constexpr double kBoxW = 280;
constexpr double kBoxH = 210;
// Delay used by RefreshChnLater and RefreshAlarmLater, so that a burst of requests within it
// produces one refresh.
constexpr int kRefreshDelayMs = 500;
const QColor kBackground(0x34, 0x42, 0x57);

CServiceManager* svc()
{
    return CServiceManager::GetInstance();
}
} // namespace

MapWidget::MapWidget(QWidget* parent) : QGraphicsView(parent)
{
    // The scene has no parent; the destructor detaches and deletes it.
    m_scene = new MapScene(nullptr);
    // Matches the slider's starting value of 400, so the first slider change scales relative to
    // the identity transform.
    m_appliedZoom = 400.0;
    m_addMapBtn = new QPushButton(this);
    m_addMapBtn->setIconSize(QSize(24, 24));
    m_resetBtn = new QPushButton(this);
    m_zoomInBtn = new QPushButton(this);
    m_zoomOutBtn = new QPushButton(this);
    m_slider = new QSlider(this);
    m_zoomPanel = new QWidget(this);
    m_zoomPanel->setObjectName(QStringLiteral("PanelBackgroud1"));
    auto* box = new QVBoxLayout(m_zoomPanel);
    box->setSpacing(0);
    box->addWidget(m_resetBtn);
    box->addWidget(m_slider);
    box->addWidget(m_zoomInBtn);
    box->addWidget(m_zoomOutBtn);

    m_addMapBtn->setObjectName(QStringLiteral("MapAdd"));
    m_addMapBtn->setText(tr("Add Map"));
    m_resetBtn->setObjectName(QStringLiteral("MapReset"));
    m_resetBtn->setToolTip(tr("Reset"));
    m_zoomInBtn->setObjectName(QStringLiteral("MapZoomIn"));
    m_zoomInBtn->setToolTip(tr("Zoom In"));
    m_zoomOutBtn->setObjectName(QStringLiteral("MapZoomOut"));
    m_zoomOutBtn->setToolTip(tr("Zoom Out"));
    // The slider stays hidden. Its value still drives the zoom, and the zoom buttons, the wheel
    // and OnReset set it.
    m_slider->hide();
    m_slider->setOrientation(Qt::Vertical);
    m_slider->setRange(kMinZoom, kMaxZoom);
    m_slider->setValue(400);
    m_slider->setSliderPosition(400);
    m_slider->setMinimumHeight(180);
    m_slider->setCursor(Qt::ArrowCursor);
    setMinimumSize(600, 400);
    // Both bars are hidden and their policies are off, but they still scroll the view. Their
    // values are the per-map position saved by the handlers connected below.
    m_hBar = horizontalScrollBar();
    m_vBar = verticalScrollBar();
    m_hBar->hide();
    m_vBar->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    connect(m_resetBtn, &QPushButton::clicked, this, &MapWidget::OnReset);
    connect(m_zoomInBtn, &QPushButton::clicked, this, &MapWidget::OnZoomin);
    connect(m_zoomOutBtn, &QPushButton::clicked, this, &MapWidget::OnZoomout);
    connect(m_addMapBtn, &QPushButton::clicked, this, &MapWidget::addMapBtnClick);
    connect(m_slider, &QSlider::valueChanged, this, &MapWidget::sliderValueChanged);
    connect(m_hBar, &QScrollBar::valueChanged, this, &MapWidget::hScrollBarValueChanged);
    connect(m_vBar, &QScrollBar::valueChanged, this, &MapWidget::vScrollBarValueChanged);

    m_alarmDlg = new MapAlarmDlg(this);
    m_alarmDlg->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_alarmDlg->hide();
    m_alarmDlgOpened = false;
    m_alarmDlgShown = false;
    m_chnRefreshPending = false;
    m_alarmRefreshPending = false;
    m_playbackDlg = new MapPlaybackDlg(this);
    m_playbackDlg->setModal(true);
    m_playbackDlg->setMinimumSize(1100, 700);
    m_previewPanel = new MapPreviewPanel(this);
    // The preview panel reports its size and expansion to resetPos. drawRectSig carries the
    // visible-area rectangle to the preview, and moveMapSig brings a dragged rectangle back as
    // scroll values.
    connect(m_previewPanel, &MapPreviewPanel::resize_signal, this, &MapWidget::resetPos);
    connect(this, &MapWidget::drawRectSig, m_previewPanel->PrevWdt(), &MapPrevWdt::drawRectSlot);
    connect(m_previewPanel->PrevWdt(), &MapPrevWdt::moveMapSig, this, &MapWidget::moveMapSlot);

    m_reviewMode = false;
    m_addMapBtn->show();
    m_zoomPanel->hide();
    m_previewPanel->hide();
    emit setBtnVisible(false);
    m_previewExpanded = true;
    m_selMode = false;
    m_doorFilter = m_alarmFilter = m_videoFilter = true;
}

MapWidget::~MapWidget()
{
    // Clearing only drops the pointers. The items belong to the scene and are deleted with it
    // below.
    m_items.clear();
    delete m_addMapBtn;
    delete m_alarmDlg;
    delete m_playbackDlg;
    delete m_previewPanel;
    // The scene is detached before it is deleted, so the view never keeps a pointer to a deleted
    // scene.
    if (scene() == m_scene)
        setScene(nullptr);
    delete m_scene;
}

// Returns the smallest n at or above minSteps for which 1.02^n covers the larger of the
// picture-to-view ratios, capped at kMaxZoom. Example: a 2000×1000 picture in a 1000×800 view
// gives a ratio of max(1.25, 2) = 2. 1.02^35 ≈ 1.9999 is still below 2, so n = 36. A picture that
// already fits keeps n at minSteps. Sizes are floored at 1 so an empty geometry cannot divide by
// zero.
int MapWidget::fitSteps(int minSteps) const
{
    const QRect g = geometry();
    const double vw = std::max(1, g.right() - g.left() + 1);
    const double vh = std::max(1, g.bottom() - g.top() + 1);
    const double ratio = std::max(m_picHeight / vh, m_picWidth / vw);
    int n = minSteps;
    while (std::pow(kZoomBase, n) < ratio && n < kMaxZoom)
        ++n;
    return n;
}

// ---- showing maps ---------------------------------------------------------------------

bool MapWidget::LoadMap(COMMON_ID mapId, bool resetView)
{
    // If the element lookup fails, the method returns before anything on screen changes.
    CEmapPointBean element;
    if (svc()->EmapGetElement(mapId, element) != 0)
        return false;
    CEmapPic pic;
    if (svc()->PicGetElement(element.linkId, pic) != 0)
        return false;
    m_addMapBtn->hide();
    m_zoomPanel->show();
    m_previewPanel->show();
    emit setBtnVisible(true);
    // The cached pixmap is reused only when both the map id and its picture link are unchanged,
    // which skips the file check and the decode.
    const bool reuse = mapId == m_curMap.id && element.linkId == m_curMap.linkId && !m_mapPic.isNull();
    if (!reuse) {
        if (!QFileInfo::exists(pic.path)) {
            QV_LOG(4, QStringLiteral("Emap pic [%1][%2] not exist (fileName: %3, LocalFileName: %4)")
                          .arg(pic.name)
                          .arg(pic.id)
                          .arg(pic.fileName, pic.path));
            return false;
        }
        QImage image(pic.path);
        if (image.isNull()) {
            // On a failed decode, current_map is emitted with the map that was already current
            // before the error message is shown.
            emit current_map(m_curMap);
            PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Failed to load the image (insufficient memory).")));
            QV_LOG(4, QStringLiteral("Load emap pic [%1][%2] failed (path: %3)").arg(pic.name).arg(pic.id).arg(pic.path));
            return false;
        }
        m_mapPic = QPixmap::fromImage(image);
    }
    CEmapBean map;
    // The same id is read again, this time as a CEmapBean, which carries the map's elements and
    // its stored zoom and scroll.
    if (svc()->EmapGetElement(mapId, map) != 0) {
        // The picture loaded but the map is gone: show no map, and say so.
        ClearMap();
        return false;
    }
    m_curMap = map;
    // Set while the scene rect and transform change, so the scroll-bar handlers do not save the
    // positions these changes cause.
    m_restoring = true;
    // m_items is emptied before the scene deletes its items, so no dangling pointer is left in the
    // list.
    m_items.clear();
    m_scene->clear();
    m_picWidth = m_mapPic.width();
    m_picHeight = m_mapPic.height();
    const int n = fitSteps(0);
    // m_fitZoom is the slider value at which the picture fits the view, and the fitted sizes are
    // the picture's size at that value. Example: n = 36 gives 364, and a 2000-pixel width fits as
    // about 980.
    m_fitZoom = 400 - n;
    m_fittedWidth = m_picWidth / std::pow(kZoomBase, n);
    m_fittedHeight = m_picHeight / std::pow(kZoomBase, n);
    // The scene rect is centred on the origin, so element x and y run from −w/2 to w/2.
    // drawBackground draws the picture at this rect's top-left.
    m_scene->setSceneRect(-m_picWidth / 2, -m_picHeight / 2, m_picWidth, m_picHeight);
    setScene(m_scene);
    setCacheMode(QGraphicsView::CacheBackground);
    resetCachedContent();
    m_previewSuppressed = false;
    scale(1.000001, 1.000001);
    // The thumbnail and its sizes must exist before OnReset or UpdatePreviewRect places the
    // preview rectangle.
    SavePreviewPicture();
    // With resetView the slider goes to the fit value, and m_fitPending is cleared so that
    // resetPos does not recompute the fit. Otherwise only the preview rectangle is refreshed, and
    // callers then apply the stored position through RestoreMapPos.
    if (resetView) {
        OnReset();
        m_previewPanel->SetExpanded(m_previewExpanded);
        m_fitPending = false;
    } else {
        UpdatePreviewRect();
        if (m_previewPanel->isVisible())
            m_previewPanel->SetExpanded(m_previewExpanded);
    }
    m_restoring = false;
    // Any alarm popup belongs to the previous map's items, so it is closed and both of its flags
    // are reset.
    closeAlarmDlg();
    m_alarmDlgOpened = false;
    m_alarmDlgShown = false;
    emit current_map(m_curMap);
    return true;
}

void MapWidget::ClearMap()
{
    m_items.clear();
    m_scene->clear();
    m_curMap = CEmapBean();
    // Filling keeps the pixmap's size. The scene rect keeps the old picture's dimensions and shows
    // only the background colour. A null pixmap gives a zero-sized rect.
    if (!m_mapPic.isNull())
        m_mapPic.fill(kBackground);
    m_picWidth = m_mapPic.width();
    m_picHeight = m_mapPic.height();
    m_scene->setSceneRect(-m_picWidth / 2, -m_picHeight / 2, m_picWidth, m_picHeight);
    setScene(m_scene);
    scale(1.0001, 1.0001);
    setCacheMode(QGraphicsView::CacheBackground);
    resetCachedContent();
    m_addMapBtn->setVisible(!m_reviewMode);
    m_zoomPanel->hide();
    m_previewPanel->hide();
    emit setBtnVisible(false);
}

bool MapWidget::LoadRootMap()
{
    std::list<CEmapPointBean> top;
    // Hot zones with parent 0 are top-level maps, and only the first one is shown.
    svc()->EmapGetHotZone(0, top);
    if (top.empty()) {
        ClearMap();
        emit root_map_exist(false);
        return false;
    }
    const CEmapPointBean first = top.front();
    // An id of −1 returns false without emitting root_map_exist.
    if (first.id == -1) {
        QV_LOG(3, QStringLiteral("Invalid main map"));
        return false;
    }
    // Loads with a reset view, then RestoreMapPos replaces the fit with the stored zoom and scroll
    // before the items are built.
    if (LoadMap(first.id, true)) {
        RestoreMapPos();
        emit root_map_exist(true);
        LoadItems();
        return true;
    }
    emit root_map_exist(false);
    return false;
}

void MapWidget::LoadItems()
{
    m_items.clear();
    m_scene->clear();
    if (!isMapShown()) {
        QV_LOG(3, QStringLiteral("Invalid hot point [%1]").arg(QString::fromStdString(m_curMap.name)));
        return;
    }
    std::string cloudUser;
    bool cloudUserRead = false;
    // An element with no device serial, or whose serial does not resolve, is always added. One
    // with a resolved device is added only when its stored cloud user equals the configured one.
    // The config file is read at most once per call, and only when such an element appears.
    for (const CEmapPointBean& e : m_curMap.elements) {
        CDeviceBean dev;
        std::string serial = e.devSerial;
        if (serial.empty() || svc()->DevGetElement(serial, dev) != 0) {
            AddItem(e);
            continue;
        }
        if (!cloudUserRead) {
            GetCloudUser(cloudUser);
            cloudUserRead = true;
        }
        if (e.cloudUser == cloudUser)
            AddItem(e);
    }
    // Visibility is applied after all items exist, because AddItem leaves every new item visible.
    RefreshItemVisible();
}

void MapWidget::GetCloudUser(std::string& user)
{
    // Reads the User key of the DevCloudUser group in config.ini under the default data path. A
    // missing key yields an empty string.
    QSettings ini(QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + QStringLiteral("config.ini"), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("DevCloudUser"));
    user = ini.value(QStringLiteral("User"), QString()).toString().toStdString();
    ini.endGroup();
}

void MapWidget::AddItem(const CEmapPointBean& element)
{
    CDeviceBean dev;
    std::string serial = element.devSerial;
    // The item is told whether its serial resolved to a device; this is the same test that
    // LoadItems makes.
    const bool resolved = !serial.empty() && svc()->DevGetElement(serial, dev) == 0;
    auto* item = new MapGraphicsItem(element, resolved);
    item->setPos(element.x, element.y);
    item->m_mapWidget = this;
    item->setReviewMode(m_reviewMode);
    ConnectItem(item);
    m_scene->addItem(item);
    // An id inside the current list bounds is inserted at that index; any other id is appended.
    // Positions therefore do not track ids. Example: adding ids 5 and then 1 to an empty list
    // gives [5, 1], because 1 is not below the size 1. Every user of m_items searches it linearly.
    if (element.id >= 0 && element.id < m_items.size())
        m_items.insert(int(element.id), item);
    else
        m_items.append(item);
    connect(item, &MapGraphicsItem::wdtStatusChanged, this, &MapWidget::OnUpdateCloseAll, Qt::UniqueConnection);
}

void MapWidget::ConnectItem(MapGraphicsItem* item)
{
    if (!item) {
        QV_LOG(4, QStringLiteral("grapItem is null"));
        return;
    }
    connect(item, &MapGraphicsItem::deleteItemSelf, this, &MapWidget::onDelGrapItem, Qt::UniqueConnection);
    connect(item, &MapGraphicsItem::selectOne, this, &MapWidget::selectOneSlot, Qt::UniqueConnection);
    // Hot zones get only delete, select and sub-map navigation. Alarm, video, playback and the
    // widget's show_video apply only to spots of type 0.
    if (item->Point().type != 0) {
        // Queued: opening the sub-map destroys the item whose double-click asked for it.
        connect(item, &MapGraphicsItem::backToSlefMap, this, &MapWidget::goToSelfMap,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        return;
    }
    connect(item, &MapGraphicsItem::closeAlarmSig, this, &MapWidget::closeAlarmDlg, Qt::UniqueConnection);
    connect(item, &MapGraphicsItem::openVideo, this, &MapWidget::openVideoSlot, Qt::UniqueConnection);
    connect(item, &MapGraphicsItem::showAlarmDlgSig, this, &MapWidget::showAlarmDlg, Qt::UniqueConnection);
    connect(item, &MapGraphicsItem::clearAlarmSig, this, &MapWidget::clearAlarmSlot, Qt::UniqueConnection);
    connect(item, &MapGraphicsItem::playbackSig, this, &MapWidget::playbackVideo, Qt::UniqueConnection);
    // This runs in the other direction: one show_video emission from showEvent or hideEvent
    // reaches every spot.
    connect(this, &MapWidget::show_video, item, &MapGraphicsItem::showVideoSlot, Qt::UniqueConnection);
}

void MapWidget::goToSelfMap(COMMON_ID lHotzoneId)
{
    // The view is not reset, so RestoreMapPos brings back the sub-map's own stored zoom and
    // scroll.
    LoadMap(lHotzoneId, false);
    RestoreMapPos();
    LoadItems();
}

void MapWidget::backParentMapSlot(COMMON_ID mapId)
{
    goToSelfMap(mapId);
}

void MapWidget::BackToParentMap()
{
    // A parentId of 0 marks a top-level map.
    if (m_curMap.parentId != 0) {
        goToSelfMap(m_curMap.parentId);
        return;
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("No parent map.")));
}

void MapWidget::OnMapModified(int mapId, int value)
{
    // Map id 0 reloads the root map.
    if (mapId == 0) {
        LoadRootMap();
        return;
    }
    // A value of 0 only refreshes the map in view. A non-zero value loads the given map with a
    // reset view, even when another map is shown.
    if (value == 0 && mapId != m_curMap.id)
        return;
    // Items are rebuilt on reload, so the selection is kept by element id and reapplied to the new
    // items.
    QSet<COMMON_ID> selected;
    for (MapGraphicsItem* item : m_items)
        if (item->isSelected())
            selected.insert(item->Point().id);
    LoadMap(mapId, value != 0);
    RestoreMapPos();
    LoadItems();
    for (MapGraphicsItem* item : m_items)
        if (selected.contains(item->Point().id))
            item->setSelected(true);
}

void MapWidget::SetReviewMode(bool review)
{
    m_reviewMode = review;
    emit setBtnVisible(isMapShown());
    // Review mode reapplies the type filter and the drag mode chosen by OnSelect. Edit mode
    // returns to hand dragging and closes every live window.
    if (review) {
        OnFilterMap();
        OnSelect(m_selMode);
    } else {
        setDragMode(QGraphicsView::ScrollHandDrag);
        viewport()->setCursor(Qt::ClosedHandCursor);
        closeAllLiveWdtSlot();
    }
    for (MapGraphicsItem* item : m_items)
        item->setReviewMode(review);
}

void MapWidget::ShowMapTools(bool hasMap)
{
    m_addMapBtn->setVisible(!hasMap && !m_reviewMode);
    m_zoomPanel->setVisible(hasMap);
    m_previewPanel->setVisible(hasMap);
    emit setBtnVisible(hasMap);
}

void MapWidget::showEvent(QShowEvent* event)
{
    // hideEvent hides the alarm popup but leaves m_alarmDlgShown set, so the next show resumes and
    // re-shows it.
    if (m_alarmDlgShown) {
        m_alarmDlg->ResumeRefresh();
        m_alarmDlg->show();
    }
    if (m_previewPanel->isVisible())
        m_previewPanel->SetExpanded(m_previewExpanded);
    emit show_video(true);
    QGraphicsView::showEvent(event);
}

void MapWidget::hideEvent(QHideEvent* event)
{
    m_alarmDlg->hide();
    emit show_video(false);
    QGraphicsView::hideEvent(event);
}

// ---- zoom, scrolling and preview ------------------------------------------------------

void MapWidget::sliderValueChanged(int v)
{
    // The scale is relative to the value already applied. Example: going from 400 to 440
    // multiplies by 1.02^40 ≈ 2.21. The zoom is saved only when a map is shown, and this happens
    // even during RestoreMapPos, which writes back the same stored zoom.
    const double f = std::pow(kZoomBase, v - m_appliedZoom);
    scale(f, f);
    m_appliedZoom = v;
    if (!isMapShown())
        return;
    m_curMap.zoom = v;
    svc()->EmapModifyMapPos(m_curMap.id, m_curMap.hScroll, m_curMap.vScroll, v);
    UpdatePreviewRect();
}

void MapWidget::OnZoomin()
{
    // QSlider clamps to the 300–450 range. At a limit the value does not change and no zoom
    // happens.
    m_slider->setValue(m_slider->value() + kZoomStep);
}

void MapWidget::OnZoomout()
{
    m_slider->setValue(m_slider->value() - kZoomStep);
}

void MapWidget::wheelEvent(QWheelEvent* event)
{
    // One wheel notch of 120 moves the slider 12 units, about 1.27x. The base handler is not
    // called, so the wheel never scrolls the view.
    m_slider->setValue(m_slider->value() + event->angleDelta().y() / 10);
}

void MapWidget::OnReset()
{
    m_picWidth = m_mapPic.width();
    m_picHeight = m_mapPic.height();
    // A minimum of 1 step means a picture that already fits lands at 399, not 400. Only m_fitZoom
    // is refreshed here; the fitted sizes stay as LoadMap computed them.
    m_fitZoom = 400 - fitSteps(1);
    m_scene->setSceneRect(-m_picWidth / 2, -m_picHeight / 2, m_picWidth, m_picHeight);
    setScene(m_scene);
    setCacheMode(QGraphicsView::CacheBackground);
    // Setting an equal value would not emit valueChanged, so the check only avoids a redundant
    // call.
    if (m_slider->value() != m_fitZoom)
        m_slider->setValue(m_fitZoom);
}

void MapWidget::hScrollBarValueChanged(int h)
{
    // Changes caused by a zoom inside RestoreMapPos or LoadMap are not saved, so they cannot
    // overwrite the stored position.
    if (m_restoring)
        return;
    if (!isMapShown()) {
        QV_LOG(3, QStringLiteral("Invalid hot point [%1]").arg(QString::fromStdString(m_curMap.name)));
        return;
    }
    m_curMap.hScroll = h;
    svc()->EmapModifyMapPos(m_curMap.id, m_curMap.hScroll, m_curMap.vScroll, m_curMap.zoom);
    UpdatePreviewRect();
}

void MapWidget::vScrollBarValueChanged(int v)
{
    if (m_restoring || !isMapShown())
        return;
    m_curMap.vScroll = v;
    svc()->EmapModifyMapPos(m_curMap.id, m_curMap.hScroll, m_curMap.vScroll, m_curMap.zoom);
    UpdatePreviewRect();
}

void MapWidget::RestoreMapPos()
{
    // The stored position is copied before the zoom change, because the zoom moves the scroll bars
    // and their ranges.
    const int storedX = m_curMap.hScroll;
    const int storedY = m_curMap.vScroll;
    // The flag is set only around the zoom change; the scroll values set after it are saved and
    // update the preview.
    m_restoring = true;
    m_slider->setValue(m_curMap.zoom);
    m_restoring = false;
    m_hBar->setValue(storedX);
    m_vBar->setValue(storedY);
    // The slider keeps the value in range: what it holds is what the transform carries.
    m_appliedZoom = m_slider->value();
    // The fit is recomputed on the next resetPos, once the preview panel reports its size.
    m_fitPending = true;
}

void MapWidget::SavePreviewPicture()
{
    if (m_picWidth <= 0 || m_picHeight <= 0)
        return;
    // The picture is fitted into the 280×210 box on its tighter side. Example: 2000×1000 gives
    // 2000/280 ≈ 7.1 against 1000/210 ≈ 4.8, so the thumbnail is 280×140.
    if (m_picWidth / kBoxW > m_picHeight / kBoxH) {
        m_thumbWidth = kBoxW;
        m_thumbHeight = m_picHeight * kBoxW / m_picWidth;
    } else {
        m_thumbHeight = kBoxH;
        m_thumbWidth = m_picWidth * kBoxH / m_picHeight;
    }
    const QPixmap thumb = m_mapPic.scaled(int(m_thumbWidth), int(m_thumbHeight), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    PrivateFile::SaveImage(thumb.toImage(), CCommonUtil::GetPicTempDir() + QStringLiteral("/temp.jpg"));
    m_previewPanel->PrevWdt()->m_picWidth = m_thumbWidth;
    m_previewPanel->PrevWdt()->m_picHeight = m_thumbHeight;
}

void MapWidget::UpdatePreviewRect()
{
    if (m_previewSuppressed)
        return;
    // Nothing to draw before a map gave the sizes.
    if (m_thumbWidth <= 0 || m_thumbHeight <= 0 || m_fittedWidth <= 0 || m_fittedHeight <= 0)
        return;
    // factor is the zoom relative to the fitted view. At or below the fit, the whole thumbnail,
    // centred in the box, counts as visible.
    const double factor = std::pow(kZoomBase, m_appliedZoom - m_fitZoom);
    const double x0 = (kBoxW - m_thumbWidth) * 0.5;
    const double y0 = (kBoxH - m_thumbHeight) * 0.5;
    if (m_appliedZoom <= m_fitZoom) {
        emit drawRectSig(x0, y0, m_thumbWidth, m_thumbHeight);
        return;
    }
    // The visible part is the view size expressed in thumbnail pixels. Example: a 280-pixel
    // thumbnail, a 980-pixel fitted width, a factor of 2.21 and a 1000-pixel view give about 129
    // pixels.
    const double rw = width() * m_thumbWidth / (m_fittedWidth * factor);
    const double rh = height() * m_thumbHeight / (factor * m_fittedHeight);
    const int hmin = m_hBar->minimum(), hmax = m_hBar->maximum();
    const int vmin = m_vBar->minimum(), vmax = m_vBar->maximum();
    // The scroll position maps linearly onto the free travel of the rectangle inside the
    // thumbnail. An empty range keeps the rectangle at the thumbnail's edge.
    const double x = hmax == hmin ? x0 : x0 + (m_hBar->value() - hmin) * (m_thumbWidth - rw) / (hmax - hmin);
    const double y = vmax == vmin ? y0 : y0 + (m_vBar->value() - vmin) * (m_thumbHeight - rh) / (vmax - vmin);
    emit drawRectSig(x, y, rw, rh);
}

void MapWidget::moveMapSlot(double startX, double startY, double width, double height)
{
    // The flag stops the scroll handlers from sending a rectangle back to the preview while it is
    // the one moving the view.
    m_previewSuppressed = true;
    const int hmin = m_hBar->minimum(), hmax = m_hBar->maximum();
    const int vmin = m_vBar->minimum(), vmax = m_vBar->maximum();
    const double dw = m_thumbWidth - width;
    const double dh = m_thumbHeight - height;
    // A rectangle as wide (high) as the thumbnail leaves nothing to scroll: the minimum.
    const int h = dw > 0 ? hmin + int((hmax - hmin) * startX / dw) : hmin;
    const int v = dh > 0 ? vmin + int((vmax - vmin) * startY / dh) : vmin;
    m_hBar->setValue(h);
    m_vBar->setValue(v);
    m_previewSuppressed = false;
}

void MapWidget::resetPos(int w, int h, bool isShow)
{
    // A zero size means "use the panel's current size".
    if (w == 0 || h == 0) {
        w = m_previewPanel->width();
        h = m_previewPanel->height();
    }
    // This catches up the fit that RestoreMapPos deferred, now that the view geometry is settled.
    if (m_fitPending) {
        const int n = fitSteps(0);
        m_fitZoom = 400 - n;
        m_fittedWidth = m_picWidth / std::pow(kZoomBase, n);
        m_fittedHeight = m_picHeight / std::pow(kZoomBase, n);
        UpdatePreviewRect();
    }
    m_fitPending = false;
    // The panel is kept in the bottom-right corner. The expansion state is recorded only while the
    // panel is visible, so a hidden panel does not reset it.
    m_previewPanel->move(width() - w, height() - h);
    if (m_previewPanel->isVisible())
        m_previewExpanded = isShow;
}

void MapWidget::resizeEvent(QResizeEvent* event)
{
    m_previewPanel->move(width() - m_previewPanel->width(), height() - m_previewPanel->height());
    m_addMapBtn->adjustSize();
    m_addMapBtn->move(width() / 2 - m_addMapBtn->width() / 2, (height() - m_addMapBtn->height()) / 2);
    m_zoomPanel->move(0, 40);
    // Only the rectangle is refreshed on resize; the fit zoom stays until the next LoadMap,
    // OnReset or pending resetPos.
    UpdatePreviewRect();
    QGraphicsView::resizeEvent(event);
}

void MapWidget::drawBackground(QPainter* painter, const QRectF& rect)
{
    painter->fillRect(rect, kBackground);
    const QRectF sr = sceneRect();
    // The picture is drawn at the scene rect's top-left, (−w/2, −h/2), so its centre sits at the
    // scene origin. The exposed area outside it keeps the background colour.
    painter->drawPixmap(QPoint(int(sr.left()), int(sr.top())), m_mapPic);
}

// ---- live windows ---------------------------------------------------------------------

int MapWidget::GetOpenLiveCount()
{
    int count = 0;
    for (MapGraphicsItem* item : m_items)
        if (item->PreviewWindow())
            ++count;
    return count;
}

void MapWidget::openVideoSlot(WidgetForm* liveWdt, MapGraphicsItem* grapItem)
{
    if (!grapItem) {
        QV_LOG(4, QStringLiteral("grapItem is null"));
        return;
    }
    // The item's scene position is mapped through the view and viewport to a screen point, where
    // the caller places the live window.
    const QPoint p = viewport()->mapToGlobal(mapFromScene(grapItem->scenePos()));
    emit openVideo(liveWdt, p);
}

void MapWidget::closeAllLiveWdtSlot()
{
    // Calling wdtClosedSlot with nullptr on every item is how all live windows are closed.
    for (MapGraphicsItem* item : m_items)
        item->wdtClosedSlot(nullptr);
}

void MapWidget::OnClearSel()
{
    closeAllLiveWdtSlot();
}

void MapWidget::OnUpdateCloseAll()
{
    // Reports true as soon as one item has a preview that is not hidden.
    for (MapGraphicsItem* item : m_items)
        if (!item->PreviewHidden()) {
            emit updateCloseAll(true);
            return;
        }
    emit updateCloseAll(false);
}

// ---- deferred refreshes ---------------------------------------------------------------

void MapWidget::RefreshChnLater()
{
    // Calls made while a refresh is pending are merged into it. The flag is cleared at the start
    // of OnRefreshChn, so a later call schedules a new refresh.
    if (m_chnRefreshPending)
        return;
    m_chnRefreshPending = true;
    QTimer::singleShot(kRefreshDelayMs, this, &MapWidget::OnRefreshChn);
}

void MapWidget::RefreshAlarmLater()
{
    if (m_alarmRefreshPending)
        return;
    m_alarmRefreshPending = true;
    QTimer::singleShot(kRefreshDelayMs, this, &MapWidget::OnRefreshAlarm);
}

void MapWidget::OnRefreshChn()
{
    m_chnRefreshPending = false;
    for (MapGraphicsItem* item : m_items)
        item->LoadIcon();
}

void MapWidget::OnRefreshAlarm()
{
    m_alarmRefreshPending = false;
    // Alarm states are updated only in review mode. Each item, zones included, is marked alarmed
    // when the service lists any related alarm for its element id.
    if (!m_reviewMode)
        return;
    for (MapGraphicsItem* item : m_items) {
        std::list<long long> alarms;
        svc()->EmapGetRelatedAlarm(item->Point().id, alarms);
        item->SetAlarm(!alarms.empty());
    }
}

// ---- editing and drops ----------------------------------------------------------------

namespace {
// A sub-map is refused once the current map's layer reaches 6.
constexpr int kMaxLayer = 6;
constexpr int kMaxLiveWindows = 4;
// Values compared with the lNodeType property that the drag source puts on its mime data. Both
// organisation values lead to the same handler.
constexpr int kNodeOrg = 0x1;
constexpr int kNodeOrg2 = 0x100000;
constexpr int kNodeDevice = 0x4;
constexpr int kNodeChannel = 0x8;
constexpr int kNodeAlarmIn = 0x20;
constexpr int kNodeAlarmPoint = 0x100;
constexpr int kNodeDoor = 0x200;
// kPointSpacing separates points added in one drop along x. kEdgeInset pulls a point that falls
// past the scene edge back inside.
constexpr int kPointSpacing = 50;
constexpr int kEdgeInset = 100;

void showFailure(int code)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
}

bool isCloudKind(int kind)
{
    // Elements for devices of these kinds are stamped with the configured cloud user when added.
    return kind == 36867 || kind == 36870 || kind == 36871;
}
} // namespace

void MapWidget::addMapBtnClick()
{
    CEmapPointBean element;
    element.type = 1;
    // Parent 0 makes the new zone a top-level map.
    element.parentId = 0;
    MapZoneEdit dlg(element, this);
    UiSeam::Exec(&dlg);
}

void MapWidget::onAddArea()
{
    if (m_curMap.layer >= kMaxLayer) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Up to seven layers of maps are allowed.")));
        return;
    }
    // The view's centre, converted to scene coordinates, becomes the initial position of the new
    // hot zone.
    const QPointF centre = mapToScene(QPoint(width() / 2, height() / 2));
    CEmapPointBean element;
    element.type = 1;
    element.parentId = m_curMap.id;
    element.x = int(centre.x());
    element.y = int(centre.y());
    MapZoneEdit dlg(element, this);
    UiSeam::Exec(&dlg);
}

void MapWidget::onEdit()
{
    QList<MapGraphicsItem*> selected;
    for (MapGraphicsItem* item : m_items)
        if (item->isSelected())
            selected << item;
    // Editing needs exactly one selected item; zones and spots open different dialogs.
    if (selected.size() != 1) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select one hot zone or spot.")));
        return;
    }
    CEmapPointBean element = selected.front()->Point();
    if (element.type != 0) {
        MapZoneEdit dlg(element, this);
        UiSeam::Exec(&dlg);
    } else {
        MapPointEdit dlg(element, this);
        UiSeam::Exec(&dlg);
    }
}

void MapWidget::onDel()
{
    std::list<CBatchTaskResult> zones;
    std::list<CBatchTaskResult> points;
    for (MapGraphicsItem* item : m_items) {
        if (!item->isSelected())
            continue;
        (item->Point().type != 0 ? zones : points).emplace_back(item->Point().id, 0);
    }
    DelItems(zones, points);
}

void MapWidget::onDelGrapItem(MapGraphicsItem* grapItem)
{
    if (!grapItem) {
        QV_LOG(4, QStringLiteral("grapItem is null"));
        return;
    }
    std::list<CBatchTaskResult> zones;
    std::list<CBatchTaskResult> points;
    (grapItem->Point().type != 0 ? zones : points).emplace_back(grapItem->Point().id, 0);
    DelItems(zones, points);
}

void MapWidget::DelItems(std::list<CBatchTaskResult>& oZoneResult, std::list<CBatchTaskResult>& oPointResult)
{
    if (oZoneResult.empty() && oPointResult.empty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select at lease one hot zone or spot.")));
        return;
    }
    // Deletion goes ahead only when the box returns 1.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to delete it?")) != 1)
        return;
    // Zones are deleted before spots, and each failure shows its own message. The scene is not
    // touched here.
    if (!oZoneResult.empty())
        if (const int result = svc()->EmapDelHotZones(oZoneResult))
            showFailure(result);
    if (!oPointResult.empty())
        if (const int result = svc()->EmapDelHotPoints(oPointResult))
            showFailure(result);
}

void MapWidget::selectOneSlot(MapGraphicsItem* item)
{
    if (!item) {
        QV_LOG(4, QStringLiteral("pItem is null"));
        return;
    }
    // Clears every other selection first, so a click leaves exactly one item selected.
    for (MapGraphicsItem* other : m_items)
        other->setSelected(false);
    item->setSelected(true);
}

void MapWidget::keyPressEvent(QKeyEvent* event)
{
    // The modifiers must be exactly Ctrl; Ctrl+Shift+A does not select all. Other keys are ignored
    // without reaching QGraphicsView, so they go to the parent and never scroll the view.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_A) {
        for (MapGraphicsItem* item : m_items)
            item->setSelected(true);
        return;
    }
    event->ignore();
}

void MapWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Every drag is accepted as a move; which drops are valid is decided only in dropEvent.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void MapWidget::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data)
        return;
    const int nodeType = data->property("lNodeType").toInt();
    const long long id = data->property("id").toLongLong();
    const QPointF p = mapToScene(QPoint(int(event->posF().x()), int(event->posF().y())));
    const double w = m_mapPic.width();
    const double h = m_mapPic.height();
    // The drop must be strictly inside the picture, centred on the origin. Example: a 1000×800
    // picture accepts x in (−500, 500) and y in (−400, 400).
    if (!(p.x() > -w / 2 && p.x() < w / 2 && p.y() > -h / 2 && p.y() < h / 2))
        return;
    switch (nodeType) {
    case kNodeOrg:
    case kNodeOrg2:
        AddOrgPoints(id, p.x(), p.y());
        break;
    case kNodeDevice:
        AddDevicePoints(id, p.x(), p.y());
        break;
    case kNodeChannel:
    case kNodeAlarmIn:
    case kNodeAlarmPoint:
    case kNodeDoor:
        AddChannelPoint(id, false, p.x(), p.y());
        break;
    default:
        break;
    }
}

void MapWidget::AddOrgPoints(long long orgId, double x, double y)
{
    const QRectF sr = m_scene->sceneRect();
    // Points advance by 50 toward the wider side of the drop point. Example: a scene from −500 to
    // 500 and x = 200 leave 300 to the right and 700 to the left, so the step is −50. Only
    // successful additions advance x.
    const double step = (sr.right() - x) > (x - sr.left()) ? kPointSpacing : -kPointSpacing;
    std::list<CCameraBean> cameras;
    if (const int result = svc()->GroupGetCameraList(orgId, cameras, 1)) {
        showFailure(result);
        return;
    }
    for (const CCameraBean& cam : cameras)
        if (AddChannelPoint(cam.id, true, x, y))
            x += step;
}

void MapWidget::AddDevicePoints(long long deviceId, double x, double y)
{
    const QRectF sr = m_scene->sceneRect();
    const double step = (sr.right() - x) > (x - sr.left()) ? kPointSpacing : -kPointSpacing;
    std::list<CDeviceBean> devices;
    if (const int result = svc()->GetSubDevList(deviceId, devices)) {
        showFailure(result);
        return;
    }
    for (const CDeviceBean& dev : devices)
        if (AddChannelPoint(dev.deviceId, true, x, y))
            x += step;
}

bool MapWidget::AddChannelPoint(long long id, bool quiet, double x, double y)
{
    CDeviceBean dev;
    // The device is looked up by the sign-extended low 32 bits of the id. Example: 0x100000005
    // looks up 5.
    if (const int result = svc()->DevGetElement(static_cast<long long>(static_cast<int32_t>(id & 0xFFFFFFFF)), dev)) {
        showFailure(result);
        return false;
    }
    for (MapGraphicsItem* item : m_items) {
        const CEmapPointBean& e = item->Point();
        // It counts as a duplicate when a spot with the same linkId and no serial exists, or when
        // any element has the same non-empty serial. The existing item is selected instead, and
        // quiet only suppresses the message.
        const bool same = (e.type == 0 && e.linkId == id && e.devSerial.empty())
                          || (!e.devSerial.empty() && e.devSerial == dev.serial);
        if (!same)
            continue;
        if (!quiet)
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("The channel already exists on the map.")));
        item->setSelected(true);
        return false;
    }
    const QRectF sr = m_scene->sceneRect();
    // Only x is clamped: a point past the right edge moves to 100 inside it, and likewise on the
    // left. y is used as given.
    if (x > sr.right())
        x = sr.right() - kEdgeInset;
    else if (x < sr.left())
        x = sr.left() + kEdgeInset;
    std::string cloudUser;
    if (isCloudKind(dev.deviceKind))
        GetCloudUser(cloudUser);
    CEmapPointBean element;
    element.type = 0;
    element.linkId = id;
    element.parentId = m_curMap.id;
    element.x = int(x);
    element.y = int(y);
    element.name = dev.name;
    element.devSerial = dev.serial;
    element.cloudUser = cloudUser;
    // The element is only added to the service here, and the function returns true on success. It
    // appears on the map when the map is reloaded.
    if (const int result = svc()->EmapAddElement(element)) {
        showFailure(result);
        return false;
    }
    return true;
}

// ---- filters, alarms and element search -----------------------------------------------

void MapWidget::OnFilterMap()
{
    // The list is rebuilt from the three flags. The overload below replaces it wholesale and
    // leaves the flags unchanged.
    m_typeFilter.clear();
    if (m_alarmFilter)
        m_typeFilter << CHANNEL_TYPE_ALARM_IN << CHANNEL_TYPE_ALARM_POINT;
    if (m_doorFilter)
        m_typeFilter << CHANNEL_TYPE_DOOR;
    if (m_videoFilter)
        m_typeFilter << CHANNEL_TYPE_VIDEO;
    RefreshItemVisible();
}

void MapWidget::OnFilterMap(QList<CHN_TYPE_E>& types)
{
    m_typeFilter = types;
    RefreshItemVisible();
}

void MapWidget::OnAlarmFilter(bool bAlarm)
{
    m_alarmFilter = bAlarm;
    OnFilterMap();
}

void MapWidget::OnVideoFilter(bool bVideo)
{
    m_videoFilter = bVideo;
    OnFilterMap();
}

void MapWidget::OnDoorFilter(bool bDoor)
{
    m_doorFilter = bDoor;
    OnFilterMap();
}

void MapWidget::RefreshItemVisible()
{
    for (MapGraphicsItem* item : m_items) {
        const CEmapPointBean& e = item->Point();
        // Hot zones are skipped and keep their current visibility.
        if (e.type != 0)
            continue;
        if (!e.devSerial.empty()) {
            CDeviceBean dev;
            std::string serial = e.devSerial;
            // An empty filter hides every spot.
            if (svc()->DevGetElement(serial, dev) != 0 || m_typeFilter.isEmpty()) {
                item->setVisible(false);
                continue;
            }
            // For serial-bound spots, the type tested is that of a default-constructed
            // CChannelBean, the same for each such spot. On a match, the spot becomes visible only
            // when its cloud user equals the configured one. Otherwise its visibility is left as
            // it was, and the config file is read again for each such spot.
            if (m_typeFilter.contains(CHN_TYPE_E(CChannelBean().channelType))) {
                std::string user;
                GetCloudUser(user);
                if (e.cloudUser == user)
                    item->setVisible(true);
            } else {
                item->setVisible(false);
            }
            continue;
        }
        CChannelBean chn;
        if (svc()->GetChnInfo(e.linkId, chn) != 0 || m_typeFilter.isEmpty()) {
            item->setVisible(false);
            continue;
        }
        // A spot whose channel lookup fails is hidden; otherwise it is visible exactly when its
        // channel type is in the filter.
        item->setVisible(m_typeFilter.contains(CHN_TYPE_E(chn.channelType)));
    }
}

void MapWidget::showAlarmDlg(COMMON_ID itemId)
{
    const QPoint p = QCursor::pos();
    m_alarmDlg->ShowAlarm(itemId);
    // The popup opens at the cursor, shifted 20 pixels up and left.
    m_alarmDlg->move(p - QPoint(20, 20));
    m_alarmDlg->show();
    m_alarmDlgOpened = true;
    m_alarmDlgShown = true;
}

void MapWidget::closeAlarmDlg()
{
    m_alarmDlg->close();
    m_alarmDlgOpened = false;
    m_alarmDlgShown = false;
}

void MapWidget::mousePressEvent(QMouseEvent* event)
{
    m_addMapBtn->raise();
    m_zoomPanel->raise();
    m_previewPanel->raise();
    m_alarmDlg->close();
    // Together with the flags this makes a popup survive the first press after it opens and close
    // on the next one. Each press closes it; it is re-shown only when it was opened since the
    // previous press.
    if (m_alarmDlgOpened) {
        m_alarmDlg->ResumeRefresh();
        m_alarmDlg->show();
        m_alarmDlgShown = true;
    } else {
        m_alarmDlgShown = false;
    }
    m_alarmDlgOpened = false;
    // The base handler runs last, so a showAlarmDlg triggered by this press sets m_alarmDlgOpened
    // again after the reset above.
    QGraphicsView::mousePressEvent(event);
}

void MapWidget::OnClearAlarm()
{
    bool cleared = false;
    int failure = 0;
    for (MapGraphicsItem* item : m_items) {
        if (!item->isSelected() || !item->HasAlarm())
            continue;
        // Only the last failure code is kept. A failure message takes precedence over success, and
        // the no-alarm hint appears only when nothing was tried.
        if (const int result = svc()->EmapClearAlarm(item->Point().id))
            failure = result;
        else
            cleared = true;
        closeAlarmDlg();
    }
    if (failure != 0)
        showFailure(failure);
    else if (cleared)
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Alarm cleared successfully.")));
    else
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select the hot spot(s) where an alarm is being reported.")));
}

void MapWidget::clearAlarmSlot(MapGraphicsItem* pMapGraphicsItem, bool isShowMsg)
{
    if (!pMapGraphicsItem) {
        QV_LOG(4, QStringLiteral("grapItem is null"));
        return;
    }
    // Without isShowMsg, the alarm is cleared with no check and no message.
    if (isShowMsg && !pMapGraphicsItem->HasAlarm()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select the hot spot(s) where an alarm is being reported.")));
        return;
    }
    const int result = svc()->EmapClearAlarm(pMapGraphicsItem->Point().id);
    if (isShowMsg) {
        if (result != 0)
            showFailure(result);
        else
            PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Alarm cleared successfully.")));
    }
    closeAlarmDlg();
}

void MapWidget::FindItem(COMMON_ID id)
{
    // The synthetic release ends any drag or rubber band that the base view still tracks, before
    // the selection is changed.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QGraphicsView::mouseReleaseEvent(&release);
    for (QGraphicsItem* selected : m_scene->selectedItems())
        selected->setSelected(false);
    MapGraphicsItem* found = nullptr;
    for (MapGraphicsItem* item : m_items)
        if (item->Point().id == id) {
            found = item;
            break;
        }
    if (!found) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("The channel is not added on any map.")));
        return;
    }
    // A hidden item turns its channel type's filter back on and emits the matching check signal so
    // the outside toggle follows.
    if (!found->isVisible()) {
        CChannelBean chn;
        if (svc()->GetChnInfo(found->Point().linkId, chn) == 0) {
            switch (chn.channelType) {
            case CHANNEL_TYPE_VIDEO:
                emit setVideoCheck(true);
                m_videoFilter = true;
                OnFilterMap();
                break;
            case CHANNEL_TYPE_ALARM_IN:
            case CHANNEL_TYPE_ALARM_POINT:
                emit setAlarmCheck(true);
                m_alarmFilter = true;
                OnFilterMap();
                break;
            case CHANNEL_TYPE_DOOR:
                emit setDoorCheck(true);
                m_doorFilter = true;
                OnFilterMap();
                break;
            default:
                break;
            }
            RefreshItemVisible();
        }
    }
    found->setSelected(true);
    const QPoint p = mapFromScene(QPointF(found->Point().x, found->Point().y));
    const QRectF sr = m_scene->sceneRect();
    const QPoint tl = mapFromScene(sr.topLeft());
    const QPoint br = mapFromScene(sr.bottomRight());
    const int halfW = width() / 2;
    // Scrolls only along an axis where the picture is larger than the view, moving the item toward
    // the view centre. Example: a 1000-pixel view, a picture spanning 2000 view pixels, a range of
    // 1000 and p.x = 800 give value + 1000·300/1000 = +300.
    if (2 * halfW < br.x() - tl.x()) {
        const int range = m_hBar->maximum() - m_hBar->minimum();
        m_hBar->setValue(int(m_hBar->value() - double(range) * (halfW - p.x()) / double(br.x() - tl.x() - 2 * halfW)));
    }
    const int halfH = height() / 2;
    if (2 * halfH < br.y() - tl.y()) {
        const int range = m_vBar->maximum() - m_vBar->minimum();
        m_vBar->setValue(int(m_vBar->value() - double(range) * (halfH - p.y()) / double(br.y() - tl.y() - 2 * halfH)));
    }
}

// ---- selection, live video and playback -----------------------------------------------

void MapWidget::OnSelect(bool bSel)
{
    m_selMode = bSel;
    if (bSel)
        RubberBandDragMode();
    else
        ScrollHandDragMode();
}

void MapWidget::RubberBandDragMode()
{
    setDragMode(QGraphicsView::RubberBandDrag);
    viewport()->setCursor(Qt::ArrowCursor);
}

void MapWidget::ScrollHandDragMode()
{
    setDragMode(QGraphicsView::ScrollHandDrag);
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void MapWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QGraphicsView::mouseReleaseEvent(event);
    // Only a rubber-band release opens the choice dialog; the base handler has already updated the
    // selection by then.
    if (dragMode() != QGraphicsView::RubberBandDrag)
        return;
    QList<CEmapPointBean> chosen;
    for (MapGraphicsItem* item : m_items)
        if (item->isSelected())
            chosen << item->Point();
    if (!chosen.isEmpty()) {
        MapSelList dlg(chosen, this);
        if (UiSeam::Exec(&dlg) == QDialog::Accepted) {
            const QList<int>& ids = dlg.m_ids;
            // Dialog ids are int-truncated element ids, so items are matched with the same cast.
            // Only video channels are passed on.
            if (dlg.m_action == 1) {
                QList<CHN_ID> channels;
                for (MapGraphicsItem* item : m_items)
                    if (ids.contains(int(item->Point().id)) && item->ChannelType() == CHANNEL_TYPE_VIDEO)
                        channels << item->Point().linkId;
                if (!channels.isEmpty())
                    OpenPlayback(channels);
            } else if (dlg.m_action == 0) {
                int count = GetOpenLiveCount();
                // The limit counts live windows that are already open. Example: with 2 open and 3
                // chosen, 2 are opened and the message appears at the third.
                if (count >= kMaxLiveWindows) {
                    PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Up to %1 channels of live video are allowed.").arg(kMaxLiveWindows)));
                } else {
                    for (MapGraphicsItem* item : m_items) {
                        if (!ids.contains(int(item->Point().id)) || item->ChannelType() != CHANNEL_TYPE_VIDEO)
                            continue;
                        if (count > kMaxLiveWindows - 1) {
                            PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Up to %1 channels of live video are allowed.").arg(kMaxLiveWindows)));
                            break;
                        }
                        item->preview();
                        ++count;
                    }
                }
            }
        }
    }
    // Any rubber-band release leaves selection mode, even when nothing was chosen or the dialog
    // was cancelled.
    emit setSelChecked(false);
    m_selMode = false;
    ScrollHandDragMode();
}

void MapWidget::playbackVideo(CHN_ID lItemId)
{
    QList<CHN_ID> channels{lItemId};
    OpenPlayback(channels);
}

void MapWidget::OpenPlayback(QList<CHN_ID>& channels)
{
    // The dialog was made modal in the constructor. show is used rather than exec, so this returns
    // at once.
    m_playbackDlg->CheckChannels(channels);
    m_playbackDlg->show();
}

void MapWidget::ClosePlaybackSlot()
{
    // ClosePage runs only when the dialog is visible.
    if (!m_playbackDlg->isVisible())
        return;
    m_playbackDlg->ClosePage();
    m_playbackDlg->hide();
}
