/*
 * Paints every row of the task tree at a fixed height of 30 pixels. Rows with children are drawn
 * as task rows: a fold icon taken from the item's expanded flag, an averaged progress bar while
 * any channel is still waiting, otherwise a succeeded/failed count, and a stop icon while the
 * average is below 100. Other rows are drawn as channel rows with a label and status text. Both
 * kinds widen their background 40 pixels to the left, past the rect's left edge.
 */
#include "download_upgrade_delegate.h"
#include "download_progress_bar_painter.h"
#include "download_task_tree_item.h"
#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionProgressBar>

namespace {
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

// The band from 232 to 32 pixels before the right edge.
QRect statusBand(const QRect& r, int top, int bottom)
{
    // Example: with r.right() at 800, the band spans x 568 to 768. This leaves the last 32 pixels
    // for the stop icon.
    return QRect(QPoint(r.right() - 232, top), QPoint(r.right() - 32, bottom));
}
} // namespace

UpgradeDelegate::UpgradeDelegate(QAbstractItemView* view, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_pView(view)
{
}

QSize UpgradeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The height is fixed at 30 pixels, which matches the text rect and icon centring below.
    return QSize(option.rect.width(), 30);
}

void UpgradeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    const TaskTreeItem& item = *static_cast<TaskTreeItem*>(index.internalPointer());
    // Having children is what makes a row a task row, so a task with no channel rows is painted as
    // a channel row.
    if (item.HasChildren()) {
        PaintTaskRow(painter, option, item);
        return;
    }
    painter->save();
    // Widening 40 pixels to the left covers the band in front of the rect, so the background runs
    // under the fold icon as well.
    const QRect bg = option.rect.adjusted(-40, 0, 0, 0);
    QColor fill(0x40, 0x4d, 0x61);
    if (option.state & QStyle::State_Selected)
        fill = QColor(0x4f, 0x63, 0x81);
    else if (option.state & QStyle::State_MouseOver)
        fill = QColor(0x5a, 0x70, 0x91);
    painter->fillRect(bg, fill);
    painter->setPen(QColor(0x26, 0x30, 0x40));
    painter->drawLine(bg.bottomLeft(), bg.bottomRight());
    painter->setPen(Qt::white);
    const QRect& r = option.rect;
    // The label is clipped to 350 pixels and the status text goes into the same band that the task
    // row uses for its progress.
    painter->drawText(QRect(r.left(), r.top(), 350, 30), kTextFlags, item.label);
    painter->drawText(statusBand(r, r.top(), r.bottom()), kTextFlags, item.statusText);
    painter->restore();
}

void UpgradeDelegate::PaintTaskRow(QPainter* painter, const QStyleOptionViewItem& option,
                                   const TaskTreeItem& item) const
{
    painter->save();
    const QRect& r = option.rect;
    const QRect bg = r.adjusted(-40, 0, 0, 0);
    painter->fillRect(bg, QColor(0x19, 0x24, 0x33));
    painter->setPen(QColor(0x26, 0x30, 0x40));
    painter->drawLine(bg.bottomLeft(), bg.bottomRight());
    const QPixmap fold(item.expanded ? QStringLiteral(":/pic/tree/tree_fold.png")
                                     : QStringLiteral(":/pic/tree/tree_unfold.png"));
    // The icon sits 20 pixels left of the rect, inside the widened background, and is centred for
    // a 23-pixel-high image.
    painter->drawPixmap(r.left() - 20, r.top() + (r.height() - 23) / 2, fold);

    painter->setPen(Qt::white);
    // Only schedule-configuration tasks get a title, which shows the channel count. Any other task
    // row has no title text.
    if (item.taskKind == 2)
        painter->drawText(r, kTextFlags,
                          tr("Recording Schedule Configuration(") + QString::number(item.ChildCount()) + tr(" Items)"));
    // Example: children with progress 100, 50 and 0 and statuses 0, 1 and 2 give sum 150, ok 1 and
    // pending true. The average is then 150/3 = 50, and a bar reading "50%" is drawn.
    int sum = 0, ok = 0;
    bool pending = false;
    for (const TaskTreeItem* c : item.children) {
        sum += c->progress;
        ok += c->status == 0 ? 1 : 0;
        pending = pending || c->status == 1;
    }
    // An empty task averages 0 to avoid dividing by zero.
    const int average = item.ChildCount() ? sum / item.ChildCount() : 0;
    const int barTop = r.top() + (r.height() - 15) / 2;
    if (pending) {
        QStyleOptionProgressBar bar;
        bar.rect = statusBand(r, barTop, barTop + 14);
        bar.minimum = 0;
        bar.maximum = 100;
        bar.progress = average;
        bar.text = QString::number(average) + QLatin1Char('%');
        bar.textVisible = true;
        bar.textAlignment = Qt::AlignCenter;
        ProgressBarPainter::Paint(painter, bar, option.widget);
    } else {
        // Every child whose status is not 0 is counted as failed here, which is ChildCount minus
        // ok.
        painter->drawText(statusBand(r, barTop, r.bottom()), kTextFlags,
                          QString::number(ok) + tr(" succeeded, ") + QString::number(item.ChildCount() - ok)
                              + tr(" failed."));
    }
    // The stop icon is drawn at the same 32-pixel strip that TaskTreeViewEx treats as clickable,
    // and it switches image on hover.
    if (average < 100) {
        const bool over = option.state & QStyle::State_MouseOver;
        const QPixmap stop(over ? QStringLiteral(":/pic/bigbtn/download_stop_active.png")
                                : QStringLiteral(":/pic/bigbtn/download_stop_normal.png"));
        painter->drawPixmap(r.right() - 31, r.top() + (r.height() - 32) / 2, 32, 32, stop);
    }
    painter->restore();
}
