/*
 * Declares a scene item that is both a QObject, for signals, slots and owned children such as the
 * blink timer and actions, and a QGraphicsItem that the map scene draws and hit-tests. QObject
 * comes first in the base list, as moc requires. Q_INTERFACES lets qobject_cast reach the
 * QGraphicsItem side. The item keeps its own copy of the map point and reports user actions
 * through signals instead of acting on other items.
 */
#pragma once
// One element of the shown map: a hot spot (a channel) drawn as a pin, or a hot zone (a
// sub-map) drawn as a callout; name, alarm dot, drag, menus and the live preview window.
#include "svc_rec_emap.h"
#include <QGraphicsItem>
#include <QObject>
#include <QPixmap>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QWidget>

class MapWidget;
class QAction;
class QActionGroup;
class QMenu;
class QTimer;
class WidgetForm;

class MapGraphicsItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    MapGraphicsItem(const CEmapPointBean& point, bool deviceResolved);
    ~MapGraphicsItem() override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void SetAlarm(bool alarm);
    void LoadIcon();
    void SetPoint(const CEmapPointBean& point);
    void SetColor(int code);

    const CEmapPointBean& Point() const { return m_point; }
    int ChannelType() const { return m_channelType; }
    WidgetForm* PreviewWindow() const { return m_previewWdt; }
    bool PreviewHidden() const { return m_previewHidden; }
    bool HasAlarm() const { return m_alarm; }
    bool DotShown() const { return m_dotShown; }
    bool ReviewMode() const { return m_reviewMode; }
    QMenu* EditMenu();
    QMenu* ReviewMenu();

    MapWidget* m_mapWidget = nullptr;   // the owning view, set right after construction

signals:
    void deleteItemSelf(MapGraphicsItem*);
    void selectOne(MapGraphicsItem*);
    void backToSlefMap(COMMON_ID);
    void closeAlarmSig();
    void openVideo(WidgetForm*, MapGraphicsItem*);
    void showAlarmDlgSig(COMMON_ID);
    void clearAlarmSig(MapGraphicsItem*, bool);
    void playbackSig(COMMON_ID);
    void wdtStatusChanged();
    void selectOrignals();

public slots:
    void deleteActionTriggered();
    void setReviewMode(bool isReviewMode);
    void ShowHideDot();
    void clearAlarmActionTriggered();
    void showAlarmActionTriggered();
    void preview();
    void playback();
    void wdtClosedSlot(WidgetForm*);
    void showVideoSlot(bool show);
    void onChangeColor(QAction* action);
    void closePlayView();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void InitMenus();
    void ReleasePreview();

    bool m_reviewMode = false;
    bool m_dotShown = false;
    // Geometry source for boundingRect, shape and paint; it may change only after
    // prepareGeometryChange, as LoadIcon does.
    QRect m_iconRect;
    QPixmap m_icon;
    QPixmap m_alarmDot;
    QTimer* m_blinkTimer = nullptr;
    CEmapPointBean m_point;
    // Stays 10 unless LoadIcon reads the linked channel's type.
    int m_channelType = 10;
    WidgetForm* m_previewWdt = nullptr;
    // True when no preview window exists or the window is hidden; showVideoSlot re-shows a window
    // only while this is true.
    bool m_previewHidden = true;
    // Both menus stay null until EditMenu or ReviewMenu first builds them; they have no QObject
    // parent and are deleted in the destructor.
    QMenu* m_editMenu = nullptr;
    QMenu* m_reviewMenu = nullptr;
    QMenu* m_colorMenu = nullptr;
    QAction* m_deleteAction = nullptr;
    QAction* m_showAlarmAction = nullptr;
    QAction* m_clearAlarmAction = nullptr;
    QAction* m_liveAction = nullptr;
    QAction* m_playbackAction = nullptr;
    // Indexed by colour code 0 to 6; onChangeColor maps a triggered action back to its index.
    QAction* m_colorActions[7] = {};
    QActionGroup* m_colorGroup = nullptr;
    bool m_alarm = false;
    // When true, LoadIcon looks up the device by devSerial and copies its deviceId into the
    // point's linkId.
    bool m_deviceResolved = false;
};
