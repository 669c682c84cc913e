/*
 * Implements the week grid. Each row is a weekday, the Holiday row or a holiday date, and column 1
 * is a 24-hour bar of 96 quarter hours. Periods live in the CPlanBean given by SetPlan, not in the
 * model. A press in a row's top 22-pixel band chooses paint or erase by whether that spot is
 * covered, and dragging applies that mode to every quarter passed. AddTimeSection and
 * DelTimeSection reshape a row's eight period slots, and SortTimeSection keeps them ordered and
 * merged. A RecPlanTimeSection strip under the current row shows and edits its periods.
 */
#include "recplan_table_view.h"
#include "CCommonUtil.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "recplan_delegate.h"
#include "recplan_time_section.h"
#include "recplan_view_header.h"
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// kDay is the seconds in a day. kQuarter is 900 seconds, so 96 quarters cover a day. kBand is the
// 22-pixel bar band at the top of each row and also a collapsed row's height.
constexpr int kDay = 86400;
constexpr int kQuarter = 900;
constexpr int kBand = 22;

int sec(const std::string& text)
{
    // Converts a period string to seconds of the day through CCommonUtil. A writable copy is
    // passed because the argument is const.
    std::string copy = text;
    return CCommonUtil::TimeStringToSecCount2(copy.data());
}

std::string text(int seconds)
{
    std::string out;
    CCommonUtil::SecCountToString2(seconds, out);
    return out;
}

bool isEmpty(const CPlanPeriodBean& p)
{
    // A slot counts as free when both ends convert to 0 seconds, so a 00:00 to 00:00 period is the
    // same as an unused slot.
    return sec(p.strStartTime) == 0 && sec(p.strEndTime) == 0;
}

void setPeriod(CPlanPeriodBean& p, int s, int e)
{
    p.strStartTime = text(s);
    p.strEndTime = text(e);
}

} // namespace

RecPlanTableViewEx::RecPlanTableViewEx(QWidget* parent) : QTableView(parent)
{
    m_pTimeSection = new RecPlanTimeSection(this);
    m_pTimeSection->hide();
    m_pHeader = new RecPlanViewHeader(this);
    m_pDelegate = new RecPlanDelegate(this);
    setHorizontalHeader(m_pHeader);
    m_pHeader->setDefaultAlignment(Qt::AlignLeft);
    setItemDelegate(m_pDelegate);
    m_pHeader->setVisible(true);
    m_pHeader->setStretchLastSection(true);
    m_pHeader->setHighlightSections(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(kBand);
    verticalHeader()->setDefaultSectionSize(kBand);   // rows keep 22 pixels across model resets
    setColumnWidth(0, 100);
    setAlternatingRowColors(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setMouseTracking(true);
    verticalScrollBar()->setCursor(Qt::ArrowCursor);
    setStyleSheet(QStringLiteral("QTableView{selection-background-color:#252f3f;}"));

    // The strip's delete, copy, resource and edit signals are handled here against m_pPlan.
    // Scrolling moves the strip along with its row.
    connect(m_pTimeSection, &RecPlanTimeSection::del_row, this, &RecPlanTableViewEx::sendDeleteSignal);
    connect(m_pTimeSection, &RecPlanTimeSection::copy_to, this, &RecPlanTableViewEx::copyTo);
    connect(m_pTimeSection, &RecPlanTimeSection::sel_resource, this, &RecPlanTableViewEx::setTimeSectionResource);
    connect(m_pTimeSection, &RecPlanTimeSection::edit_timesection, this, &RecPlanTableViewEx::OnTimeEdited);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &RecPlanTableViewEx::AdjustTimeSectionPos);
}

void RecPlanTableViewEx::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    if (!model)
        return;
    // The caption width is refit whenever the model's rows change, since new holiday rows bring
    // new captions.
    connect(model, &QAbstractItemModel::modelReset, this, &RecPlanTableViewEx::FitCaptionColumn);
    connect(model, &QAbstractItemModel::rowsInserted, this, &RecPlanTableViewEx::FitCaptionColumn);
    FitCaptionColumn();
}

void RecPlanTableViewEx::FitCaptionColumn()
{
    // Captions start 20 pixels into the column.
    const QFontMetrics fms[] = {fontMetrics(), viewport()->fontMetrics()};
    int widest = 0;
    for (const QFontMetrics& fm : fms) {
        // Measures the eight fixed day names even before a model exists, then every model caption,
        // in both fonts. The widest one wins.
        for (int row = 0; row < 8; ++row)
            widest = qMax(widest, fm.horizontalAdvance(GetDayName(row)));
        if (model())
            for (int row = 0; row < model()->rowCount(); ++row)
                widest = qMax(widest, fm.horizontalAdvance(model()->index(row, 0).data().toString()));
    }
    // Width is 20 pixels of lead-in plus the widest caption plus 8, never below 100. A 90-pixel
    // caption gives 118.
    setColumnWidth(0, qMax(100, 20 + widest + 8));
}

void RecPlanTableViewEx::showEvent(QShowEvent* event)
{
    // Refits before the base show handling, so the first paint already uses the current fonts.
    FitCaptionColumn();
    QTableView::showEvent(event);
}

void RecPlanTableViewEx::changeEvent(QEvent* event)
{
    // The base handler runs first, so the new font or style is in effect when measuring.
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FitCaptionColumn();
}

bool RecPlanTableViewEx::viewportEvent(QEvent* event)
{
    // Captions are painted in the viewport's font, which follows the view's after it.
    if (event->type() == QEvent::FontChange)
        FitCaptionColumn();
    return QTableView::viewportEvent(event);
}

QString RecPlanTableViewEx::GetDayName(int row)
{
    switch (row) {
    case 0: return tr("Monday");
    case 1: return tr("Tuesday");
    case 2: return tr("Wednesday");
    case 3: return tr("Thursday");
    case 4: return tr("Friday");
    case 5: return tr("Saturday");
    case 6: return tr("Sunday");
    case 7: return tr("Holiday");
    default: return QString();
    }
}

CPlanPeriods* RecPlanTableViewEx::CurrentPeriods()
{
    return RecPlanDelegate::RowPeriods(m_pPlan, m_nCurrentRow);
}

int RecPlanTableViewEx::GetTimeIndex(int x) const
{
    // Maps a viewport x to a quarter index. With column 0 at 100 and column 1 at 960 pixels, x 340
    // gives (340-100)/960*96 = 24, the quarter starting at 06:00. Returns -1 when column 1 has no
    // width.
    const int w0 = columnWidth(0), w1 = columnWidth(1);
    if (w1 <= 0)
        return -1;
    return int(double(x - w0) / w1 * 96);
}

int RecPlanTableViewEx::TimeOf(int x) const
{
    // Same mapping in seconds: x 340 with those widths gives 240/960*86400 = 21600.
    const int w0 = columnWidth(0), w1 = columnWidth(1);
    if (w1 <= 0)
        return -1;
    return int(double(x - w0) / w1 * kDay);
}

bool RecPlanTableViewEx::IsFreeTime(QPoint pos, int row) const
{
    const CPlanPeriods* periods = RecPlanDelegate::RowPeriods(m_pPlan, row);
    if (!periods)
        return true;
    // A point is covered only when its second falls in some period's half-open [start, end) range,
    // so a period's end second counts as free.
    const int t = TimeOf(pos.x());
    for (const CPlanPeriodBean& p : *periods)
        if (sec(p.strStartTime) <= t && t < sec(p.strEndTime))
            return false;
    return true;
}

bool RecPlanTableViewEx::InBarBand(int y, int row) const
{
    // Only the top kBand pixels of a row, inclusive at both ends, are the paintable bar. The rest
    // of an enlarged row holds the strip.
    const int top = rowViewportPosition(row);
    return y >= top && y <= top + kBand;
}

void RecPlanTableViewEx::SetEditCursor(int kind)
{
    // Kind 0 is paint, 1 is erase and any other value the arrow. The two numbers after each pixmap
    // are the cursor hotspot.
    if (kind == 0)
        setCursor(QCursor(QPixmap(QStringLiteral(":/pic/plan/edit.png")), 9, 22));
    else if (kind == 1)
        setCursor(QCursor(QPixmap(QStringLiteral(":/pic/plan/erasetime.png")), 12, 22));
    else
        setCursor(Qt::ArrowCursor);
}

void RecPlanTableViewEx::ShowLimitMessage(bool throttled)
{
    // When throttled, a repeat within 500 ms is dropped, so a drag across many quarters raises one
    // box rather than one per quarter.
    if (throttled && m_lastLimitMsg.isValid() && m_lastLimitMsg.msecsTo(QDateTime::currentDateTime()) < 500)
        return;
    MyMessagBox::ShowMessage(MSG_BOX_OK, tr("A maximum of 8 time periods is allowed."));
    if (throttled)
        m_lastLimitMsg = QDateTime::currentDateTime();
}

bool RecPlanTableViewEx::AddTimeSection(int s, int e, CPlanPeriods& periods)
{
    // The first period that matches wins. If it already contains [s, e], there is nothing to do.
    // If the range runs past its end, the end is extended; if it starts before its start, the
    // start is moved back; if it swallows the period, the period is replaced. Adding 900..1800
    // beside 0..900 hits the end case and gives 0..1800.
    for (CPlanPeriodBean& p : periods) {
        const int a = sec(p.strStartTime), b = sec(p.strEndTime);
        if (a <= s && b >= e)
            return true;
        bool changed = false;
        if (a <= s && s <= b && b < e) {
            p.strEndTime = text(e);
            changed = true;
        } else if (s < a && a <= e && e < b) {
            p.strStartTime = text(s);
            changed = true;
        } else if (s < a && b < e) {
            setPeriod(p, s, e);
            changed = true;
        }
        if (changed) {
            SortTimeSection(periods);
            return true;
        }
    }
    bool any = false;
    // With no overlap, the range is written into every free slot, not just the first. The sort
    // then merges those copies into a single period and frees the rest.
    for (CPlanPeriodBean& p : periods)
        if (isEmpty(p)) {
            setPeriod(p, s, e);
            any = true;
        }
    if (any) {
        SortTimeSection(periods);
        return true;
    }
    // Reached only when no period overlaps and no slot is free.
    ShowLimitMessage(true);
    return false;
}

bool RecPlanTableViewEx::DelTimeSection(int s, int e, CPlanPeriods& periods)
{
    // Each period is cut against [s, e]. A covered period is freed, one starting inside loses its
    // head, one ending inside loses its tail, and one spanning the range is split, its right part
    // going to a free slot. Deleting 900..1800 from 0..3600 leaves 0..900 and 1800..3600. With no
    // free slot the split is skipped, the period stays whole and an unthrottled message is shown.
    for (CPlanPeriodBean& p : periods) {
        const int a = sec(p.strStartTime), b = sec(p.strEndTime);
        if (a >= s && b <= e) {
            setPeriod(p, 0, 0);
        } else if (a >= s && a <= e) {
            p.strStartTime = text(e);
        } else if (b >= s && b <= e) {
            p.strEndTime = text(s);
        } else if (a < s && b > e) {
            CPlanPeriodBean* freeSlot = nullptr;
            for (CPlanPeriodBean& q : periods)
                if (isEmpty(q)) {
                    freeSlot = &q;
                    break;
                }
            if (!freeSlot) {
                ShowLimitMessage(false);
                continue;
            }
            setPeriod(*freeSlot, e, b);
            p.strEndTime = text(s);
        }
    }
    SortTimeSection(periods);
    return true;
}

void RecPlanTableViewEx::SortTimeSection(CPlanPeriods& periods)
{
    // Repeats passes over adjacent slot pairs until nothing changes. Free slots sink to the end,
    // periods are ordered by start, and a period starting at or before its predecessor's end is
    // merged into it and its slot freed. So 0..900 followed by 900..1800 become 0..1800 and a free
    // slot. It reads slots 0 to 7, so it needs at least eight.
    bool changed = true;
    while (changed) {
        changed = false;
        for (int i = 0; i < 7; ++i) {
            CPlanPeriodBean& p = periods[i];
            CPlanPeriodBean& q = periods[i + 1];
            // Ends equal to a full day are rewritten through the helper, so every end-of-day
            // string takes the same form.
            if (sec(p.strEndTime) == kDay)
                p.strEndTime = text(kDay);
            if (sec(q.strEndTime) == kDay)
                q.strEndTime = text(kDay);
            if (isEmpty(q))
                continue;
            if (isEmpty(p) || sec(p.strStartTime) > sec(q.strStartTime)) {
                std::swap(p.strStartTime, q.strStartTime);
                std::swap(p.strEndTime, q.strEndTime);
                changed = true;
            } else if (sec(q.strStartTime) <= sec(p.strEndTime)) {
                const int end = std::max(sec(p.strEndTime), sec(q.strEndTime));
                p.strStartTime = text(sec(p.strStartTime));
                p.strEndTime = text(end);
                setPeriod(q, 0, 0);
                changed = true;
            }
        }
    }
}

void RecPlanTableViewEx::EditTimeIndex(int index, int mode, const QModelIndex& cell)
{
    // Only quarters 0 to 95 are edited. Index 24 covers seconds 21600 to 22500. Mode 0 adds, mode
    // 1 erases and mode 2 changes nothing, but a valid cell is still repainted.
    if (index < 0 || index > 95)
        return;
    CPlanPeriods* periods = CurrentPeriods();
    const int s = index * kQuarter, e = s + kQuarter;
    if (periods) {
        if (mode == 0)
            AddTimeSection(s, e, *periods);
        else if (mode == 1)
            DelTimeSection(s, e, *periods);
    }
    if (cell.isValid() && model())
        emit model()->dataChanged(cell, cell);
}

void RecPlanTableViewEx::AddTimeIndex(int index)
{
    EditTimeIndex(index, 0, QModelIndex());
}

void RecPlanTableViewEx::DelTimeIndex(int index)
{
    EditTimeIndex(index, 1, QModelIndex());
}

void RecPlanTableViewEx::SetCurrentRow(int row)
{
    m_nCurrentRow = row;
    m_pDelegate->SetSelectRow(row);
    // Rows above 7 are holiday dates, the only rows the strip offers to delete.
    m_pTimeSection->ShowDeleteBtn(row > 7);
    AdjustTimeSectionPos();
    // Recorded after AdjustTimeSectionPos, so that call can still shrink the previously enlarged
    // row before this row takes its place.
    m_nEnlargedRow = row;
    viewport()->repaint();
}

void RecPlanTableViewEx::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    const QModelIndex index = model() ? indexAt(event->pos()) : QModelIndex();
    // A press outside every cell clears the current row and leaves the strip as it was.
    if (!index.isValid()) {
        m_nCurrentRow = -1;
        return;
    }
    const int previous = m_nCurrentRow;
    m_nCurrentRow = index.row();
    if (m_bEditable)
        SetCurrentRow(m_nCurrentRow);
    // Below the bar band a press only selects the row, with mode 2. Inside the band, the quarter
    // under the cursor becomes the drag anchor, and the mode is erase on a covered spot or paint
    // on a free one.
    if (!InBarBand(event->pos().y(), m_nCurrentRow)) {
        m_nEditMode = 2;
    } else {
        m_nDragAnchor = GetTimeIndex(event->pos().x());
        m_nEditMode = IsFreeTime(event->pos(), m_nCurrentRow) ? 0 : 1;
        // The quarter is changed on press only if the row was already current, so the first click
        // on a row just selects it.
        if (previous == m_nCurrentRow) {
            EditTimeIndex(m_nDragAnchor, m_nEditMode, QModelIndex());
            emit model()->dataChanged(index, index);
        }
    }
    ShowCurrentTimeSection();
}

void RecPlanTableViewEx::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    if (event->buttons() == Qt::LeftButton) {
        if (m_nCurrentRow < 0 || !model())
            return;
        const QModelIndex cell = model()->index(m_nCurrentRow, 1);
        const int q = GetTimeIndex(event->pos().x());
        // Edits every quarter from the anchor to the cursor, both ends included, so a fast drag
        // leaves no gaps. Moving from 30 to 27 edits 30, 29, 28 and 27, then 27 becomes the
        // anchor.
        if (m_nDragAnchor < q)
            for (int i = m_nDragAnchor; i <= q; ++i)
                EditTimeIndex(i, m_nEditMode, cell);
        else if (m_nDragAnchor > q)
            for (int i = m_nDragAnchor; i >= q; --i)
                EditTimeIndex(i, m_nEditMode, cell);
        m_nDragAnchor = q;
        ShowCurrentTimeSection();
        return;
    }
    // The cursor shape follows the hover position only when the left button is not held alone.
    SetHoverCursor(event->pos());
}

void RecPlanTableViewEx::SetHoverCursor(const QPoint& pos)
{
    const QModelIndex index = model() ? indexAt(pos) : QModelIndex();
    if (!index.isValid() || !InBarBand(pos.y(), index.row())) {
        SetEditCursor(2);
        return;
    }
    SetEditCursor(IsFreeTime(pos, index.row()) ? 0 : 1);
}

void RecPlanTableViewEx::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    const QModelIndex index = model() ? indexAt(event->pos()) : QModelIndex();
    if (!index.isValid()) {
        SetEditCursor(2);
        return;
    }
    SetHoverCursor(event->pos());
    ShowCurrentTimeSection();
    // Clearing the anchor ends the drag.
    m_nDragAnchor = -1;
}

void RecPlanTableViewEx::OnTimeEdited()
{
    CPlanPeriods* periods = CurrentPeriods();
    if (!periods)
        return;
    // Pulls the strip's edited times into the current row's periods, then repaints.
    m_pTimeSection->GetTimeSection(*periods);
    viewport()->update();
}

void RecPlanTableViewEx::copyTo(int index)
{
    // Index 0 copies to every day and every holiday, and 1 to 7 copy to days[index]. Index 8
    // copies to days[0], which checkCombox pairs with the Holiday row. Above 8, it copies to the
    // holiday numbered index-8. The source is copied first, so writing onto itself or onto every
    // row reads unchanged data.
    CPlanPeriods* source = CurrentPeriods();
    if (!source || !m_pPlan)
        return;
    const CPlanPeriods copy = *source;
    auto write = [&copy](CPlanPeriods& target) { target = copy; };
    if (index == 0) {
        for (CDayPlanBean& d : m_pPlan->days)
            write(d.periods);
        for (CExPlanBean& h : m_pPlan->holidays)
            write(h.periods);
    } else if (index >= 1 && index <= 7) {
        write(m_pPlan->days[index].periods);
    } else if (index == 8) {
        write(m_pPlan->days[0].periods);
    } else if (index > 8) {
        for (CExPlanBean& h : m_pPlan->holidays)
            if (h.nHolidayNo == index - 8)
                write(h.periods);
    }
    viewport()->update();
}

void RecPlanTableViewEx::sendDeleteSignal()
{
    // Row r above 7 holds the holiday numbered r-7, and only the first match is erased. del_row is
    // emitted even when nothing was removed. The current row is then cleared, and
    // AdjustTimeSectionPos hides the strip.
    if (m_pPlan && m_nCurrentRow > 7)
        for (auto it = m_pPlan->holidays.begin(); it != m_pPlan->holidays.end(); ++it)
            if (it->nHolidayNo == m_nCurrentRow - 7) {
                m_pPlan->holidays.erase(it);
                break;
            }
    emit del_row();
    m_nCurrentRow = -1;
    AdjustTimeSectionPos();
}

void RecPlanTableViewEx::setTimeSectionResource(int nIndex)
{
    CPlanPeriods* periods = CurrentPeriods();
    if (!periods || nIndex < 0 || nIndex > 7)
        return;
    // The resource id is the number before the first '[' in the combo text, so 12[A] stores 12.
    // Text without a '[' stores -1.
    const QString t = m_pTimeSection->GetResourceText(nIndex);
    (*periods)[nIndex].nResource = t.contains(QLatin1Char('[')) ? t.section(QLatin1Char('['), 0, 0).toInt() : -1;
}

void RecPlanTableViewEx::checkCombox(bool& bResult)
{
    // Stays true when no plan is set. Rows run Monday to Holiday: row 0 reads days[1] and row 7
    // reads days[0]. Holiday dates are checked next. The first period that has distinct start and
    // end but resource -1 raises a popup naming its row and stops the check.
    bResult = true;
    if (!m_pPlan)
        return;
    auto missing = [](const CPlanPeriods& periods) {
        for (const CPlanPeriodBean& p : periods)
            if (p.strStartTime != p.strEndTime && p.nResource == -1)
                return true;
        return false;
    };
    for (int row = 0; row < 8; ++row)
        if (missing(m_pPlan->days[(row + 1) % 8].periods)) {
            PopInfo::GetInstance()->ShowMsg(
                PopMsg(0, tr("Please select related patrol resource for %1.").arg(GetDayName(row))));
            bResult = false;
            return;
        }
    for (const CExPlanBean& h : m_pPlan->holidays)
        if (missing(h.periods)) {
            PopInfo::GetInstance()->ShowMsg(PopMsg(
                0, tr("Please select related patrol resource for %1.").arg(QString::fromStdString(h.strDate))));
            bResult = false;
            return;
        }
}

// Takes the scrollbar value only to fit the valueChanged signal, and ignores it.
void RecPlanTableViewEx::AdjustTimeSectionPos(int)
{
    if (!m_bEditable) {
        m_pTimeSection->hide();
        viewport()->update();
        return;
    }
    // The current row grows to 80 pixels with resource combos or 58 without. The previously
    // enlarged row returns to 22 pixels if it still exists.
    const int tall = m_bResourceMode ? 80 : 58;
    if (m_nCurrentRow >= 0)
        setRowHeight(m_nCurrentRow, tall);
    if (m_nEnlargedRow != -1 && m_nEnlargedRow != m_nCurrentRow && model()
        && m_nEnlargedRow < model()->rowCount())
        setRowHeight(m_nEnlargedRow, 22);
    m_pTimeSection->ShowResourceBox(m_bResourceMode);
    if (m_nCurrentRow < 0) {
        m_pTimeSection->hide();
        return;
    }
    // Just under the row's bar band, in the view's own coordinates.
    const int top = rowViewportPosition(m_nCurrentRow) + viewport()->y() + kBand + 1;
    const int left = columnViewportPosition(0) + viewport()->x();
    const int height = m_bResourceMode ? 60 : 30;
    // At least 730 wide; the strip's own width when its rows need more.
    m_pTimeSection->setGeometry(QRect(left, top, qMax(730, m_pTimeSection->sizeHint().width()), height));
    const QRect strip = m_pTimeSection->geometry();
    const QRect area = viewport()->geometry();
    // The strip is hidden whenever any part of it falls outside the viewport, for example after
    // its row scrolls near an edge.
    m_pTimeSection->setVisible(strip.top() >= area.top() && strip.bottom() <= area.bottom());
    viewport()->update();
}

void RecPlanTableViewEx::ShowCurrentTimeSection()
{
    // With no periods for the current row, the strip keeps what it showed before.
    if (const CPlanPeriods* periods = CurrentPeriods())
        m_pTimeSection->SetTimeSection(*periods);
}
