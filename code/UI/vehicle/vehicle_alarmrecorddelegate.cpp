/*
 * Draws plate pictures into column 0 of the alarm table on top of the base delegate's painting;
 * other columns are left to the base.
 */
#include "vehicle_alarmrecorddelegate.h"
#include "vehicle_pictures.h"
#include <QPainter>
#include <QTableView>

namespace {
constexpr int kPlateWidth = 100;
}

VehicleAlarmRecordDelegate::VehicleAlarmRecordDelegate(QObject* parent, int rowHeight) : NoFocusDelegate(parent, rowHeight)
{
}

// The view is not used, and rows are 100 px tall.
VehicleAlarmRecordDelegate::VehicleAlarmRecordDelegate(QTableView* /*view*/, QObject* parent) : NoFocusDelegate(parent, 100)
{
}

void VehicleAlarmRecordDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    NoFocusDelegate::paint(painter, option, index);
    if (index.column() != 0)
        return;
    const QVariant value = index.data(Qt::DisplayRole);
    // Bytes that do not decode show the placeholder too.
    const QImage picture = VehiclePictures::ScaleToWidth(
        VehiclePictures::DecodeOr(value.toByteArray(), QStringLiteral(":/pic/status/vehicle_unidentified_list.png")),
        kPlateWidth);
    if (picture.isNull())
        return;
    const QRect& r = option.rect;
    // Centres the picture horizontally by its 100 px width, so a cell 160 wide at left 0 starts it
    // at x 30, and vertically by its scaled height.
    painter->drawImage(QPoint(r.left() + (r.width() - kPlateWidth) / 2, r.top() + (r.height() - picture.height()) / 2),
                       picture);
}
