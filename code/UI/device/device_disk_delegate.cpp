/*
 * Paints a disk distribution table from row data given by pointer through SetDiskData. Column 0
 * shows the name, and column 1 a segmented capacity bar with its total and an arrow at the end of
 * the filled part. Column 2 shows the allocated plus assigned sum. Without rows set, only the base
 * painting is done.
 */
#include "device_disk_delegate.h"
#include "common_def.h"
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

DiskDistributeDelegate::DiskDistributeDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Only the pointers are stored, so both lists must outlive painting. A row missing from assigned
// reads as 0.
void DiskDistributeDelegate::SetDiskData(QList<DiskDistributeRow>* rows, QList<int>* assigned)
{
    m_pRows = rows;
    m_pAssigned = assigned;
}

// The bar width W is split into the free part (capacity minus allocated minus spare), then
// allocated, then assigned. For example, capacity 100, allocated 30, spare 20, assigned 10 and W
// 200 give 100, 60 and 20.
void DiskDistributeDelegate::PartWidths(const DiskDistributeRow& row, int assigned, int W, int& first, int& second,
                                        int& third)
{
    first = second = third = 0;
    if (row.capacity == 0)
        return;   // nothing to divide: an empty bar
    const double cap = row.capacity;
    first = int((cap - row.allocated - row.spare) / cap * W);
    second = int(row.allocated / cap * W);
    // Assigned is read as unsigned 32-bit before scaling, so -1 counts as 4294967295.
    third = int(double(quint32(assigned)) / cap * W);
}

QString DiskDistributeDelegate::SumText(const DiskDistributeRow& row, int assigned)
{
    // The sum is taken modulo 2^32, as an unsigned 32-bit value.
    return QString::number(quint32(row.allocated + assigned));
}

void DiskDistributeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    // Focus is dropped, and highlighted text takes the item's foreground colour, so selected rows
    // keep their text colour.
    opt.state &= ~QStyle::State_HasFocus;
    const QColor text = index.data(Qt::ForegroundRole).value<QColor>();
    opt.palette.setBrush(QPalette::All, QPalette::HighlightedText, QBrush(text));
    QStyledItemDelegate::paint(painter, opt, index);
    if (!m_pRows || index.row() < 0 || index.row() >= m_pRows->size())
        return;
    const DiskDistributeRow& row = m_pRows->at(index.row());
    const int assigned = m_pAssigned ? m_pAssigned->value(index.row()) : 0;
    const QRect R = option.rect;
    const int left = R.left();
    const int top = R.top();
    const int right = R.right();
    const int bottom = R.bottom();
    const int W = right - left + 1;
    switch (index.column()) {
    case 0:
        painter->drawText(R, Qt::AlignCenter | Qt::TextSingleLine, QString::fromUtf8(row.name.c_str()));
        break;
    case 1: {
        // The grey track is inset 18 pixels top and bottom and stops 3 pixels short of the right
        // edge.
        painter->fillRect(QRect(QPoint(left, top + 18), QPoint(right - 3, bottom - 18)), g_colorPalette[78]);
        int first = 0, second = 0, third = 0;
        PartWidths(row, assigned, W, first, second, third);
        const int barTop = top + 18;
        const int barHeight = bottom - 18 - barTop + 1;
        int edge = left;
        // When the cell is 36 pixels high or less, no segments are drawn, but edge still advances
        // so the arrow lands where the bar would end.
        if (barHeight > 0) {
            painter->fillRect(QRect(edge, barTop, first, barHeight), g_colorPalette[76]);
            edge += first;
            // Zero-sized allocated or assigned parts are not filled.
            if (row.allocated != 0)
                painter->fillRect(QRect(edge, barTop, second, barHeight), g_colorPalette[79]);
            edge += second;
            if (quint32(assigned) != 0)
                painter->fillRect(QRect(edge, barTop, third, barHeight), g_colorPalette[77]);
            edge += third;
        } else {
            edge += first + second + third;
        }
        painter->setPen(g_colorPalette[7]);
        // The capacity total is right-aligned in the 18-pixel strip above the bar.
        painter->drawText(QRect(QPoint(left, top), QPoint(right, top + 18)), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                          QString::number(quint32(row.capacity)));
        const QPixmap arrow = QPixmap(QStringLiteral(":/png/arrow.png")).scaled(14, 14, Qt::IgnoreAspectRatio,
                                                                              Qt::FastTransformation);
        // The 14-pixel arrow is centred on edge, the end of the last segment, just above the
        // bottom inset.
        if (!arrow.isNull())
            QApplication::style()->drawItemPixmap(painter, QRect(QPoint(edge - 7, bottom - 18), QPoint(edge + 6, bottom - 5)),
                                                  Qt::AlignCenter, arrow);
        break;
    }
    case 2:
        // The sum is drawn with a 10-pixel left inset.
        painter->drawText(R.adjusted(10, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          SumText(row, assigned));
        break;
    default: break;
    }
}
