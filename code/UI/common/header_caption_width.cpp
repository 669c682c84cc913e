/*
 * Measures a header caption and adds the style's label padding. The padding is found by asking the
 * style for the label rect of a 1000-pixel probe section; for example, a 988-pixel label rect
 * gives 12. Returns 0 without a header or model.
 */
#include "header_caption_width.h"
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>

int HeaderCaptionWidth(QHeaderView* header, int logicalIndex)
{
    if (!header || !header->model())
        return 0;
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.section = logicalIndex;
    opt.text = header->model()->headerData(logicalIndex, header->orientation(), Qt::DisplayRole).toString();
    // The padding is what the style takes from a section for its label.
    const int probe = 1000;
    opt.rect = QRect(0, 0, probe, qMax(header->height(), 20));
    const int padding = probe - header->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, header).width();
    return header->fontMetrics().horizontalAdvance(opt.text) + qMax(0, padding);
}
