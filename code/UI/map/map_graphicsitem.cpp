/*
 * Implements the map scene item. The constructor loads an icon from the channel or device the
 * point links to, and paint draws a pin or a callout around it with the name below. Mouse handlers
 * provide selection, context menus, clamped dragging and double-click actions. In edit mode, drags
 * and colour changes are written back through CServiceManager::EmapModifyElement. In review mode
 * the item blinks an alarm dot while related alarms exist and can open one floating live window.
 * That window is created on demand, counted against a limit through the owning MapWidget, and
 * released when it closes itself or when a later preview finds the target offline.
 */
#include "map_graphicsitem.h"
#include "CServiceManager.h"
#include "common_txt_rc.h"
#include "map_pointedit.h"
#include "map_widget.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "video_play_dlg.h"
#include "widget_form.h"
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>

namespace {
// Half-period of the alarm blink: the dot is shown for 600 ms, then hidden for 600 ms.
constexpr int kBlinkMs = 600;
// Cap on live windows open across the map, as counted by MapWidget::GetOpenLiveCount; it is
// checked only when a new window would be created.
constexpr int kMaxLive = 4;

// Only the status codes 0, 2014 and 5095 count as online; any other status makes preview refuse to
// play.
bool isOnline(int status)
{
    return status == 0 || status == 2014 || status == 5095;
}

// Shows the text registered for a service result code in the shared pop-up.
void showFailure(int result)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(result)));
}
} // namespace

MapGraphicsItem::MapGraphicsItem(const CEmapPointBean& point, bool deviceResolved)
    : QObject(nullptr), QGraphicsItem(nullptr), m_point(point), m_deviceResolved(deviceResolved)
{
    // ItemIgnoresTransformations keeps the icon at screen size while the view zooms, so only its
    // position follows the map scale.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIgnoresTransformations);
    m_channelType = 10;
    // Runs before the timer exists and relies only on m_point and m_deviceResolved, which the
    // initialiser list has already set.
    LoadIcon();
    m_dotShown = false;
    m_alarm = false;
    m_reviewMode = false;
    m_previewWdt = nullptr;
    m_previewHidden = true;
    m_alarmDot = QPixmap(QStringLiteral(":/pic/status/alarm_dot.png"));
    // Parented to the item, so it is destroyed with it.
    m_blinkTimer = new QTimer(this);
    connect(m_blinkTimer, &QTimer::timeout, this, &MapGraphicsItem::ShowHideDot);
}

MapGraphicsItem::~MapGraphicsItem()
{
    // The menus are created without a parent, so they are freed here; the actions and the colour
    // group are children of the item and go with it.
    delete m_editMenu;
    delete m_reviewMenu;
    delete m_previewWdt;
}

// Menus are built on first use: a map of many hot spots loads without a thousand menus.
QMenu* MapGraphicsItem::EditMenu()
{
    InitMenus();
    return m_editMenu;
}

QMenu* MapGraphicsItem::ReviewMenu()
{
    InitMenus();
    return m_reviewMenu;
}

void MapGraphicsItem::InitMenus()
{
    // Both menus are built together, so a non-null edit menu means the review menu and every
    // action already exist.
    if (m_editMenu)
        return;
    m_editMenu = new QMenu;
    m_colorMenu = m_editMenu->addMenu(tr("Color"));
    m_colorGroup = new QActionGroup(this);
    // The loop index is the colour code; onChangeColor depends on this to turn a triggered action
    // back into a code.
    for (int code = 0; code < 7; ++code) {
        m_colorActions[code] = new QAction(MapPointEdit::GetColorText(code), this);
        m_colorGroup->addAction(m_colorActions[code]);
        m_colorMenu->addAction(m_colorActions[code]);
    }
    m_deleteAction = new QAction(tr("Delete"), this);
    m_editMenu->addAction(m_deleteAction);
    m_reviewMenu = new QMenu;
    m_liveAction = new QAction(tr("Live View"), this);
    m_playbackAction = new QAction(tr("Playback"), this);
    m_showAlarmAction = new QAction(tr("Show Alarm Info"), this);
    m_clearAlarmAction = new QAction(tr("Clear Alarm"), this);
    // Only hot spots fill the review menu; a hot zone's review menu stays empty, and
    // mousePressEvent never shows it.
    if (m_point.type == 0) {
        CChannelBean chn;
        // Live view and playback appear only when the linked channel can be read and its
        // channelType is 0; the alarm actions are added either way.
        if (CServiceManager::GetInstance()->GetChnInfo(m_point.linkId, chn) == 0 && chn.channelType == 0) {
            m_reviewMenu->addAction(m_liveAction);
            m_reviewMenu->addAction(m_playbackAction);
        }
        m_reviewMenu->addAction(m_showAlarmAction);
        m_reviewMenu->addAction(m_clearAlarmAction);
    }
    // Queued, so deleteItemSelf is emitted after the menu and the press handler have returned, and
    // the receiver can delete this item outside them. Every action is connected even when it was
    // not added to a menu.
    connect(m_deleteAction, &QAction::triggered, this, &MapGraphicsItem::deleteActionTriggered, Qt::QueuedConnection);
    connect(m_colorGroup, &QActionGroup::triggered, this, &MapGraphicsItem::onChangeColor);
    connect(m_liveAction, &QAction::triggered, this, &MapGraphicsItem::preview);
    connect(m_playbackAction, &QAction::triggered, this, &MapGraphicsItem::playback);
    connect(m_showAlarmAction, &QAction::triggered, this, &MapGraphicsItem::showAlarmActionTriggered);
    connect(m_clearAlarmAction, &QAction::triggered, this, &MapGraphicsItem::clearAlarmActionTriggered);
}

QRectF MapGraphicsItem::boundingRect() const
{
    // Adds 20 px on the left, top and right and 30 px below the icon, covering the callout tip,
    // the dot position and the name line; a 32×32 icon gives (-20, -20, 72, 82).
    return QRectF(-20, -20, m_iconRect.width() + 40, m_iconRect.height() + 50);
}

QPainterPath MapGraphicsItem::shape() const
{
    QPainterPath path;
    // Only the icon's rounded rectangle is hit-tested, so clicks on the name or the margins reach
    // whatever lies below.
    path.addRoundedRect(m_iconRect, 5, 5, Qt::RelativeSize);
    return path;
}

void MapGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    QColor border, fill, selBorder, selFill;
    // Fills the four colours for the point's colour code; the selected pair is used while the item
    // is selected.
    MapPointEdit::GetColors(m_point.color, border, fill, selBorder, selFill);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(isSelected() ? selBorder : border));
    painter->setBrush(QBrush(isSelected() ? selFill : fill));
    const qreal x = m_iconRect.x();
    const qreal y = m_iconRect.y();
    const qreal w = m_iconRect.width();
    const qreal h = m_iconRect.height();
    QPainterPath path;
    // Hot zone: a box 3 px wider and 2 px taller on each side, merged with a triangle 12 px wide
    // under its bottom centre that reaches 5 px below the box.
    if (m_point.type != 0) {
        const QRectF r(x - 3, y - 2, w + 6, h + 4);
        path.addRect(r);
        QPolygonF tip;
        tip << QPointF(r.x() + r.width() / 2 + 6, r.y() + r.height() - 1) << QPointF(r.x() + r.width() / 2, r.y() + r.height() + 5)
            << QPointF(r.x() + r.width() / 2 - 6, r.y() + r.height() - 1);
        QPainterPath t;
        t.addPolygon(tip);
        t.closeSubpath();
        path = path.united(t);
    } else {
        // Hot spot: a circle 3 px larger all round, merged with a diamond. Its side corners sit on
        // the circle at 45° (2.828 ≈ 2√2) and its point lies r√2 below the centre. For a 32 px
        // icon the circle is 38 px across, the side corners are 13.4 px out and down, and the
        // point is 26.9 px below the centre, 7.9 px under the circle.
        const QRectF e(x - 3, y - 3, w + 6, h + 6);
        path.addEllipse(e);
        const QPointF c = e.center();
        QPolygonF pin;
        pin << c << c + QPointF(e.width() / 2.828, e.height() / 2.828) << QPointF(c.x(), c.y() + e.height() / 1.414)
            << QPointF(c.x() - e.width() / 2.828, c.y() + e.height() / 2.828) << c;
        QPainterPath p;
        p.addPolygon(pin);
        path = path.united(p);
    }
    painter->fillPath(path, painter->brush());
    painter->drawPath(path);
    painter->drawPixmap(m_iconRect, m_icon);
    // The dot sits at the icon's top-right corner; m_dotShown is toggled by the blink timer.
    if (m_dotShown)
        painter->drawPixmap(QPointF(w, -5), m_alarmDot);
    const QString name = QString::fromStdString(m_point.name);
    const QFontMetrics fm(QApplication::font());
    painter->setPen(QColor(255, 255, 255));
    painter->setFont(QApplication::font());
    // The name is elided to the same w + 40 px as its text box, while the tooltip set below keeps
    // the full name on hover.
    painter->drawText(QRectF(-20, h + 10, w + 40, 15), Qt::AlignCenter,
                      fm.elidedText(name, Qt::ElideRight, int(w) + 40));
    setToolTip(name);
}

void MapGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A left press emits closeAlarmSig; every other button, right included, emits selectOne.
    if (event->button() == Qt::LeftButton)
        emit closeAlarmSig();
    else
        emit selectOne(this);
    QMenu* menu = nullptr;
    if (event->button() == Qt::RightButton) {
        // Edit mode always offers the edit menu; review mode offers a menu only for hot spots.
        if (!m_reviewMode)
            menu = EditMenu();
        else if (m_point.type == 0)
            menu = ReviewMenu();
    }
    if (menu) {
        // The press is replayed as a left press so the base class selects the item before the menu
        // opens. It is replayed with the real button after the menu returns.
        event->setButton(Qt::LeftButton);
        QGraphicsItem::mousePressEvent(event);
        update();
        UiSeam::ExecMenu(menu, QCursor::pos());
        event->setButton(Qt::RightButton);
        QGraphicsItem::mousePressEvent(event);
        update();
        return;
    }
    QGraphicsItem::mousePressEvent(event);
    update();
}

void MapGraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // Review mode ignores moves, so items cannot be dragged there.
    if (m_reviewMode) {
        event->ignore();
        return;
    }
    // Holding Shift freezes the item during a drag.
    if (event->modifiers() & Qt::ShiftModifier) {
        update();
        return;
    }
    const QRectF sr = scene() ? scene()->sceneRect() : QRectF();
    const qreal L = sr.left();
    const qreal T = sr.top();
    const qreal R = sr.left() + sr.width();
    const qreal B = sr.top() + sr.height();
    const qreal pw = m_icon.width();
    const qreal ph = m_icon.height();
    // P is the cursor in scene coordinates: the item position truncated to whole pixels plus the
    // item-local event point.
    const QPointF P = QPointF(int(pos().x()), int(pos().y())) + event->pos();
    const QPointF cur = event->scenePos();
    // Outside the scene rectangle the item is pinned so its icon stays inside, checking corners
    // first and then each edge, with the free coordinate taken from the cursor. With a scene of
    // 0..800 × 0..600 and a 32 px icon, a cursor at (850, 300) gives setPos(768, 300).
    if (P.x() > R && P.y() > B)
        setPos(R - pw, B - ph);
    else if (P.x() > R && P.y() < T)
        setPos(R - pw, T);
    else if (P.x() < L && P.y() < T)
        setPos(L, T);
    else if (P.x() < L && P.y() > B)
        setPos(L, B - ph);
    else if (P.x() > R)
        setPos(R - pw, cur.y());
    else if (P.y() < T)
        setPos(cur.x(), T);
    else if (P.x() < L)
        setPos(L, cur.y());
    else if (P.y() > B)
        setPos(cur.x(), B - ph);
    else
        QGraphicsItem::mouseMoveEvent(event);
}

void MapGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // In edit mode every release, a plain click included, writes the truncated position back. On
    // failure the error is shown, and the base release, the repaint and selectOrignals are
    // skipped.
    if (!m_reviewMode) {
        m_point.x = static_cast<int32_t>(pos().x());
        m_point.y = static_cast<int32_t>(pos().y());
        const int result = CServiceManager::GetInstance()->EmapModifyElement(m_point);
        if (result != 0) {
            showFailure(result);
            return;
        }
    }
    QGraphicsItem::mouseReleaseEvent(event);
    update();
    if (event->button() == Qt::LeftButton)
        emit selectOrignals();
}

void MapGraphicsItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    Q_UNUSED(event);
    // Double-clicking a hot zone emits its id in either mode; a hot spot opens live view only in
    // review mode.
    if (m_point.type != 0)
        emit backToSlefMap(m_point.id);
    else if (m_reviewMode)
        preview();
}

QVariant MapGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    return QGraphicsItem::itemChange(change, value);
}

void MapGraphicsItem::SetAlarm(bool alarm)
{
    m_alarm = alarm;
    if (alarm) {
        // The timer is started only when idle, so repeated alarms do not reset the blink phase.
        if (!m_blinkTimer->isActive())
            m_blinkTimer->start(kBlinkMs);
    } else {
        m_blinkTimer->stop();
        m_dotShown = false;
        update();
    }
}

void MapGraphicsItem::LoadIcon()
{
    // Reset on each load, so a failed channel lookup leaves no stale channel type.
    m_channelType = 10;
    if (m_point.type != 0) {
        m_icon = QPixmap(QStringLiteral(":/pic/minibtn/hot_area.png"));
    } else {
        CServiceManager* svc = CServiceManager::GetInstance();
        CDeviceBean dev;
        // With a resolved device, the point's linkId is replaced by the device's id. If the serial
        // lookup fails, the method returns early and keeps the previous icon and rectangle.
        if (m_deviceResolved) {
            std::string serial = m_point.devSerial;
            if (svc->DevGetElement(serial, dev) != 0)
                return;
            m_point.linkId = dev.deviceId;
        }
        CChannelBean chn;
        // An unreadable channel falls back to the generic hot-spot icon.
        if (svc->GetChnInfo(m_point.linkId, chn) != 0) {
            m_icon = QPixmap(QStringLiteral(":/pic/minibtn/hot_point.png"));
        } else {
            // The device's status replaces the channel's own when choosing the icon.
            if (m_deviceResolved)
                chn.status = dev.status;
            m_channelType = chn.channelType;
            m_icon = QPixmap(TxtRc::GetChannelIcon(chn, m_deviceResolved));
            if (m_icon.isNull())
                m_icon = QPixmap(QStringLiteral(":/pic/minibtn/hot_point.png"));
        }
    }
    // Must come before m_iconRect changes, since boundingRect is derived from it.
    prepareGeometryChange();
    m_iconRect = m_icon.rect();
    update();
}

void MapGraphicsItem::SetPoint(const CEmapPointBean& point)
{
    // Replaces the whole point locally without writing to the service, then redraws through
    // LoadIcon.
    m_point = point;
    LoadIcon();
}

void MapGraphicsItem::SetColor(int code)
{
    // The code is kept locally even when the service write fails, so the item shows the new colour
    // either way.
    m_point.color = code;
    const int result = CServiceManager::GetInstance()->EmapModifyElement(m_point);
    if (result != 0)
        showFailure(result);
    update();
}

void MapGraphicsItem::deleteActionTriggered()
{
    emit deleteItemSelf(this);
}

void MapGraphicsItem::setReviewMode(bool isReviewMode)
{
    m_reviewMode = isReviewMode;
    if (isReviewMode) {
        std::list<long long> alarms;
        // Entering review mode asks the service for alarms linked to this point. Any alarm starts
        // the blink; none stops it and hides the dot.
        CServiceManager::GetInstance()->EmapGetRelatedAlarm(m_point.id, alarms);
        m_alarm = !alarms.empty();
        if (!m_alarm) {
            m_blinkTimer->stop();
            m_dotShown = false;
            update();
        } else if (!m_blinkTimer->isActive()) {
            m_blinkTimer->start(kBlinkMs);
        }
    } else {
        // Leaving review mode clears the alarm state whatever the service holds.
        m_alarm = false;
        m_blinkTimer->stop();
        m_dotShown = false;
        update();
    }
}

void MapGraphicsItem::ShowHideDot()
{
    m_dotShown = !m_dotShown;
    update();
}

void MapGraphicsItem::clearAlarmActionTriggered()
{
    emit clearAlarmSig(this, true);
}

void MapGraphicsItem::showAlarmActionTriggered()
{
    emit showAlarmDlgSig(m_point.id);
}

void MapGraphicsItem::preview()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    CHN_ID chnId = m_point.linkId;
    int state = 0;
    // Points with a device serial play the device's id and use its status. Others need a readable
    // channel of channelType 0, or nothing happens.
    if (!m_point.devSerial.empty()) {
        CDeviceBean dev;
        std::string serial = m_point.devSerial;
        if (svc->DevGetElement(serial, dev) != 0)
            return;
        chnId = dev.deviceId;
        state = dev.status;
    } else {
        CChannelBean chn;
        if (svc->GetChnInfo(chnId, chn) != 0 || chn.channelType != 0)
            return;
        state = chn.status;
    }
    // An offline target closes any open preview before the error is shown.
    if (!isOnline(state)) {
        if (m_previewWdt)
            ReleasePreview();
        showFailure(2020);
        return;
    }
    // The live-count limit applies only when a window is created; an existing window is reused for
    // the new stream. Without m_mapWidget the limit is not checked.
    if (!m_previewWdt) {
        if (m_mapWidget && m_mapWidget->GetOpenLiveCount() >= kMaxLive) {
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Up to %1 channels of live video are allowed.").arg(kMaxLive)));
            return;
        }
        m_previewWdt = new WidgetForm(true, nullptr);
        // A frameless tool window kept on top and owned by the map widget, not placed in the
        // scene.
        m_previewWdt->setParent(m_mapWidget, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        connect(m_previewWdt, &WidgetForm::wdtClosedSelf, this, &MapGraphicsItem::wdtClosedSlot);
        connect(m_previewWdt, &WidgetForm::closePlayView, this, &MapGraphicsItem::closePlayView);
    }
    m_previewWdt->SetTitle(QString::fromStdString(m_point.name));
    m_previewWdt->key = chnId;
    // Playback starts only if the window's play dialog is a VideoPlayDlg.
    if (auto* dlg = qobject_cast<VideoPlayDlg*>(m_previewWdt->GetPlayDlg()))
        dlg->PlayLive(chnId);
    emit openVideo(m_previewWdt, this);
    m_previewHidden = false;
    emit wdtStatusChanged();
}

void MapGraphicsItem::playback()
{
    emit playbackSig(m_point.linkId);
}

void MapGraphicsItem::ReleasePreview()
{
    if (m_previewWdt) {
        // Deferred: this runs inside the window's own close handling.
        m_previewWdt->hide();
        m_previewWdt->deleteLater();
        // Cleared so the next preview builds a new window and is checked against the limit again.
        m_previewWdt = nullptr;
    }
    m_previewHidden = true;
    emit wdtStatusChanged();
}

void MapGraphicsItem::wdtClosedSlot(WidgetForm*)
{
    ReleasePreview();
}

void MapGraphicsItem::showVideoSlot(bool show)
{
    // Showing only re-shows an existing hidden window; hiding keeps the window alive rather than
    // releasing it.
    if (show && m_previewWdt && m_previewHidden) {
        m_previewWdt->show();
        m_previewHidden = false;
    } else if (!show && m_previewWdt) {
        m_previewWdt->hide();
        m_previewHidden = true;
    }
}

void MapGraphicsItem::onChangeColor(QAction* action)
{
    // Searches the seven colour actions in turn; an action that is not found is ignored.
    for (int code = 0; code < 7; ++code)
        if (m_colorActions[code] == action) {
            SetColor(code);
            return;
        }
}

void MapGraphicsItem::closePlayView()
{
    if (!m_previewWdt)
        return;
    // Reports the disconnect before closing the window; nothing happens when no preview is open.
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("%1 is disconnected from the network.").arg(QString::fromStdString(m_point.name))));
    m_previewWdt->close();
}
