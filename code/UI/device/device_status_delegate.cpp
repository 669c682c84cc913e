/*
 * Paints each status cell by hand from the model's roles. It draws a bottom grid line and the
 * background colour, then per column one of: the fold icon and indented name, plain text, an
 * online icon, or recording and disk tokens turned into icon and text.
 */
#include "device_status_delegate.h"
#include "common_def.h"
#include "device_status_modelex.h"
#include <QPainter>
#include <QPixmap>

DevStatusViewDelegate::DevStatusViewDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize DevStatusViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Row 0 is drawn 24 px high; other rows keep the height the view offers.
    return QSize(option.rect.width(), index.row() == 0 ? 24 : option.rect.height());
}

void DevStatusViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect r = option.rect;
    const bool device = index.data(EncodeDevStatusModelEx::kDeviceRole).toBool();
    const QPen old = painter->pen();
    painter->setPen(g_colorPalette[106]);
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->setPen(old);
    // The fill stops one pixel above the bottom so it does not cover the separator line just
    // drawn.
    painter->fillRect(QRect(QPoint(r.left(), r.top()), QPoint(r.right(), r.bottom() - 1)),
                      index.data(Qt::BackgroundRole).value<QColor>());
    painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    const QVariant display = index.data(Qt::DisplayRole);
    const int column = index.column();
    auto iconAndText = [&](const QString& icon, const QString& text) {
        if (!icon.isEmpty())
            painter->drawPixmap(r.left(), r.top() + (r.bottom() - r.top() - 15) / 2, QPixmap(icon));
        painter->drawText(QRect(r.left() + 20, r.top(), r.right() - r.left() - 19, r.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    if (column == 0) {
        const int fold = index.data(EncodeDevStatusModelEx::kFoldRole).toInt();
        const int iconTop = r.top() + (r.bottom() - r.top() - 19) / 2;
        if (fold == 2)
            painter->drawPixmap(r.left(), iconTop, QPixmap(QStringLiteral(":/pic/tree/tree_fold.png")));
        else if (fold == 1)
            painter->drawPixmap(r.left(), iconTop, QPixmap(QStringLiteral(":/pic/tree/tree_unfold.png")));
        // Device names start at 25 px, after the fold icon. Camera rows start at 45 so they read
        // as children of the device above.
        const int left = r.left() + (device ? 25 : 45);
        painter->drawText(QRect(QPoint(left, r.top()), QPoint(r.right(), r.bottom())), Qt::AlignLeft | Qt::AlignVCenter,
                          display.toString());
    } else if (column == 1 || column == 2) {
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, display.toString());
    } else if (column == 3) {
        if (display.toBool())
            iconAndText(QStringLiteral(":/pic/status/online.png"), QStyledItemDelegate::tr("Online"));
        else
            iconAndText(QStringLiteral(":/pic/status/offline.png"), QStyledItemDelegate::tr("Offline"));
    } else if (column == 4 || column == 5) {
        const QString text = display.toString();
        // Columns 4 and 5 carry tokens from the model. An empty string paints nothing, "true" and
        // "false" become the recording icons, and "NA" shows "--". Any other text, such as a disk
        // summary, is drawn without an icon at the same offset.
        if (text.isEmpty()) {
            // nothing
        } else if (text == QLatin1String("true")) {
            iconAndText(QStringLiteral(":/pic/status/recording.png"), QStyledItemDelegate::tr("Yes"));
        } else if (text == QLatin1String("false")) {
            iconAndText(QStringLiteral(":/pic/status/not_recording.png"), QStyledItemDelegate::tr("No"));
        } else if (text == QLatin1String("NA")) {
            iconAndText(QStringLiteral(":/pic/status/not_recording.png"), QStringLiteral("--"));
        } else {
            iconAndText(QString(), text);
        }
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }
}
