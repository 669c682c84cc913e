/*
 * Paints each header section itself: a palette-filled background, a centred title for sections 0
 * to 2, and a line along the bottom. Any later section gets only the background and the line. The
 * height is fixed at 30.
 */
#include "playback_file_tree_view_header.h"
#include "common_def.h"
#include <QPainter>

FileTreeViewHeader::FileTreeViewHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setFixedHeight(30);
}

void FileTreeViewHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // Saving and restoring keeps the pen changes below from reaching the next section painted.
    painter->save();
    painter->fillRect(rect, g_colorPalette[86]);
    QString title;
    switch (logicalIndex) {
    case 0:
        title = QHeaderView::tr("Start Time");
        break;
    case 1:
        title = QHeaderView::tr("Time Span");
        break;
    case 2:
        title = QHeaderView::tr("Recording Type");
        break;
    default:
        break;
    }
    painter->setPen(g_colorPalette[87]);
    painter->drawText(rect, Qt::AlignCenter, title);
    painter->setPen(g_colorPalette[88]);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}
