/*
 * Draws each cell of the week grid from the plan it was given by pointer. Column 0 gets its
 * caption, and column 1 gets the filled period bars and the hour ticks. Every cell gets its bottom
 * and right grid lines, and the selected row also gets a rule 22 pixels below its top.
 */
#include "recplan_delegate.h"
#include "CCommonUtil.h"
#include "common_def.h"
#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

const QColor& lineColour() { return g_colorPalette[92]; }
const QColor& textColour() { return g_colorPalette[93]; }
const QColor& dateRowColour() { return g_colorPalette[94]; }
const QColor& barColour() { return g_colorPalette[95]; }

int secondsOf(const std::string& text)
{
    // The copy gives TimeStringToSecCount2 a writable char buffer and leaves the caller's string
    // untouched.
    std::string copy = text;
    return CCommonUtil::TimeStringToSecCount2(copy.data());
}

} // namespace

RecPlanDelegate::RecPlanDelegate(QObject* parent) : QItemDelegate(parent) {}

CPlanPeriods* RecPlanDelegate::RowPeriods(CPlanBean* plan, int row)
{
    if (!plan || row < 0)
        return nullptr;
    // Rows 0 to 6 read days[1] to days[7], and row 7 reads days[0]. Row 8 reads the holiday with
    // nHolidayNo 1, so the numbering must run 1, 2, … in row order, as RecPlanEdit::RefreshRows
    // keeps it.
    if (row < 8)
        return &plan->days[(row + 1) % 8].periods;
    for (CExPlanBean& h : plan->holidays)
        if (h.nHolidayNo == row - 7)
            return &h.periods;
    return nullptr;
}

void RecPlanDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect& r = option.rect;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    const int w = x2 - x1 + 1;
    const int row = index.row();
    painter->save();
    if (row > 7)
        painter->fillRect(r, dateRowColour());
    if (index.column() == 1)
        if (const CPlanPeriods* periods = RowPeriods(m_pPlan, row))
            DrawDayPeriods(painter, r, *periods);
    painter->setPen(lineColour());
    painter->drawLine(x1, y2, x2, y2);
    painter->drawLine(x2, y1 + 22, x2, y1);
    if (row == m_nSelectRow)
        painter->drawLine(x1, y1 + 22, x2, y1 + 22);
    painter->setPen(textColour());
    if (index.column() == 1) {
        painter->setPen(lineColour());
        // Draws 24 ticks across 96 steps: with w = 960 the first lands at x1 + 40, and i = 48
        // lands at the cell's middle.
        for (int i = 4; i <= 96; i += 4) {
            const int x = int(x1 + double(i) / 96.0 * w);
            painter->drawLine(x, y1 + 22, x, y1);
        }
        painter->setPen(textColour());
    } else if (index.column() == 0) {
        const QRect textRect(QPoint(x1 + 20, y1), QPoint(x2, y1 + 22));
        QApplication::style()->drawItemText(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter,
                                            QApplication::palette(), true, index.data().toString(),
                                            QPalette::NoRole);
    }
    painter->restore();
}

void RecPlanDelegate::DrawDayPeriods(QPainter* painter, const QRect& rect, const CPlanPeriods& periods) const
{
    for (const CPlanPeriodBean& p : periods)
        DrawPeriod(painter, rect, p.strStartTime, p.strEndTime);
}

void RecPlanDelegate::DrawPeriod(QPainter* painter, const QRect& rect, const std::string& start,
                                 const std::string& end) const
{
    const int s = secondsOf(start), e = secondsOf(end);
    // A period whose start and end both come out as 0 counts as unset and draws nothing.
    if (s == 0 && e == 0)
        return;
    const int w = rect.width();
    // A day of 86400 s is mapped onto the cell width: s = 21600 with w = 960 puts the bar's left
    // edge 240 px in. The bar spans from 3 to 18 px below the top.
    const int left = rect.left() + int(double(s) / 86400.0 * w);
    const int right = rect.left() + int(double(e) / 86400.0 * w);
    painter->fillRect(QRect(QPoint(left, rect.top() + 3), QPoint(right, rect.top() + 18)), barColour());
}
