/*
 * Paints each cell of the time-line table from data it reads through pointers held by its owner,
 * which are set with the Set functions and read again at every paint. A cell maps seconds to
 * pixels over the window given by SetTimeLine. It draws, in order: the background bands, the
 * recording bars of the row's source, the lock stretch and tag lines on row 0, the clip stretch on
 * the playing row, the play line and the tip line. Later layers paint over earlier ones.
 */
#include "playback_timeline_delegate.h"
#include "common_def.h"
#include "common_log.h"
#include <QPainter>

namespace {
// Types 1, 6, 8 and 9 share one colour, 5 and 10 have one each, and every other type gets the
// default.
QColor barColour(int type)
{
    switch (type) {
    case 1: case 6: case 8: case 9: return g_colorPalette[37];
    case 5: return g_colorPalette[39];
    case 10: return g_colorPalette[33];
    default: return g_colorPalette[34];
    }
}
} // namespace

PlayBackTimelineDelegate::PlayBackTimelineDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

// Only the pointers are stored, not the data. The data must stay alive while the delegate paints,
// and paint returns early while pChn or pRec is null.
void PlayBackTimelineDelegate::SetData(QMap<RECORD_SRC_E, RECORD_LIST>* rec, CHN_ID* chn, N_TIME_T* playTime,
                                       N_TIME_T* lockBegin)
{
    pRec = rec;
    pChn = chn;
    m_pPlayTime = playTime;
    m_pLockBegin = lockBegin;
}

void PlayBackTimelineDelegate::SetShowLock(N_TIME_T* start, N_TIME_T* end)
{
    m_pShowLockStart = start;
    m_pShowLockEnd = end;
}

void PlayBackTimelineDelegate::SetTagList(RECORDTAG_LIST* tags)
{
    pRecTagMap = tags;
}

// A null source gives row -1, so no row is painted as playing.
void PlayBackTimelineDelegate::SetPlaySource(const int* source)
{
    m_nPlayRow = source ? SourceToRow(*source) : -1;
}

void PlayBackTimelineDelegate::SetPlayRow(int row)
{
    m_nPlayRow = row;
}

void PlayBackTimelineDelegate::SetRecordType(int type)
{
    m_nRecordType = type;
}

// Window centre and width in seconds. Until a positive width arrives, paint draws only the
// background bands.
void PlayBackTimelineDelegate::SetTimeLine(long lCenterTime, long lShowTime)
{
    m_lCenterTime = lCenterTime;
    m_lShowTime = lShowTime;
}

// Pixels from the cell's left edge. Paint draws the tip line only for 0 < x < W, so -1 hides it.
void PlayBackTimelineDelegate::GettimeTipPos(double x)
{
    m_dTipX = x;
}

// Inverse of RowToSource for the three sources. Any other source gives -1, which matches no row.
int PlayBackTimelineDelegate::SourceToRow(int source)
{
    switch (source) {
    case RECORD_SRC_CENTER: return 0;
    case RECORD_SRC_DEVICE: return 1;
    case RECORD_SRC_BACKUP: return 2;
    default: return -1;
    }
}

// An unknown row gives 0 after a log line, and paint then skips recordings because it treats
// source 0 as none.
int PlayBackTimelineDelegate::RowToSource(int row)
{
    switch (row) {
    case 0: return RECORD_SRC_CENTER;
    case 1: return RECORD_SRC_DEVICE;
    case 2: return RECORD_SRC_BACKUP;
    default:
        QV_LOG(4, QStringLiteral("Invalid play row[%1]").arg(row).toStdString());
        return 0;
    }
}

QSize PlayBackTimelineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Fixed height of 26, the same as the view's default row size.
    return QSize(option.rect.width(), 26);
}

void PlayBackTimelineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!pChn || !pRec) {
        QV_LOG(3, QStringLiteral("Invalid param (pChn: %1, pRec: %2)")
                      .arg(quintptr(pChn), 0, 16)
                      .arg(quintptr(pRec), 0, 16)
                      .toStdString());
        return;
    }
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !index.model())
        return;

    const int row = index.row();
    const QRect cell = option.rect;
    const int x1 = cell.left();
    const int x2 = cell.right();
    const int y1 = cell.top();
    const int y2 = cell.bottom();
    const int W = x2 - x1 + 1;
    // Bars use the band from y1+1 to y2-8. The lowest 8 pixels are a separate strip filled below.
    const bool playing = row == m_nPlayRow;
    const int top = y1 + 1;
    const int bottom = y2 - 8;

    painter->save();
    painter->fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2 - 8)), playing ? g_colorPalette[45] : g_colorPalette[46]);
    painter->fillRect(QRect(x1, y1, W, 2), playing ? g_colorPalette[47] : g_colorPalette[48]);
    painter->fillRect(QRect(QPoint(x1, y2 - 7), QPoint(x2, y2)), g_colorPalette[44]);

    // The window is unknown until the owner sets it: nothing time-dependent before then.
    if (m_lShowTime <= 0 || W <= 0) {
        painter->restore();
        return;
    }
    // S is the window start. For example, centre 43200 and width 86400 give S = 0, so t = 21600 on
    // a cell 800 wide lands at x1 + 200.
    const long S = m_lCenterTime - m_lShowTime / 2;
    const auto xOf = [&](double t) { return int(x1 + (t - S) / double(m_lShowTime) * W); };
    // -1 stands for no play time in the tests below.
    const N_TIME_T play = m_pPlayTime ? *m_pPlayTime : -1;

    // Fills and outlines the span between a and b in either order, clipped one pixel inside the
    // cell. It is skipped when the span lies wholly outside the cell or clips to no width.
    const auto stretch = [&](N_TIME_T a, N_TIME_T b, int rTop, int rBottom, const QColor& fill, const QColor& outline) {
        const int left = xOf(double(qMin(a, b)));
        const int right = xOf(double(qMax(a, b)));
        if (left >= x2 || right <= x1)
            return;
        const QRect r(QPoint(qMax(left, x1 + 1), rTop), QPoint(qMin(right, x2 - 1) - 1, rBottom));
        if (r.width() <= 0)
            return;
        painter->fillRect(r, fill);
        painter->setPen(outline);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r.adjusted(0, 0, -1, -1));
    };

    // Recordings of the row's source.
    const int source = RowToSource(row);
    const auto it = pRec->constFind(RECORD_SRC_E(source));
    if (source != 0 && it != pRec->constEnd()) {
        // A recording with either end at -1 has no known span and is skipped.
        for (const CRecordBean& rec : it.value()) {
            if (rec.beginTime == -1 || rec.endTime == -1)
                continue;
            const int left = xOf(double(rec.beginTime));
            // endTime + 1 makes the bar cover the last second itself.
            const int right = xOf(double(rec.endTime + 1));
            if (left > x2 || right < x1)
                continue;
            // Short bars are widened to at least 5 pixels toward the left. For example, left 100
            // and right 102 give start 97 and end 101, which are then clipped to x1+1..x2-1.
            int start = right - left > 5 ? left : right - 5;
            int end = right - 1;
            if (start <= x1)
                start = x1 + 1;
            if (end >= x2)
                end = x2 - 1;
            if (end < start)
                continue;
            painter->fillRect(QRect(QPoint(start, top), QPoint(end, bottom)), barColour(rec.recordType));
        }
    }

    // A lock with a start but no end yet (end ≤ 0) runs up to the play time, so it grows as
    // playback moves.
    if (row == 0 && m_pShowLockStart && m_pShowLockEnd && m_pPlayTime && *m_pShowLockStart > 0 && play > 0) {
        const N_TIME_T end = *m_pShowLockEnd > 0 ? *m_pShowLockEnd : play;
        stretch(*m_pShowLockStart, end, top, bottom - 1, g_colorPalette[51], g_colorPalette[42]);
    }

    if (row == 0) {
        if (!pRecTagMap) {
            QV_LOG(3, "pRecTagMap is null");
        } else {
            // Each tag is a one-pixel line at its time. Tags at -1 are skipped.
            for (const CPlaybackTagInfo& tag : *pRecTagMap) {
                if (tag.tagTime == -1)
                    continue;
                painter->fillRect(QRect(QPoint(xOf(double(tag.tagTime)), top), QPoint(xOf(double(tag.tagTime)), bottom)),
                                  g_colorPalette[50]);
            }
        }
    }

    // On the playing row, the stretch runs from the clip begin to the current play time.
    if (playing && m_pLockBegin && m_pPlayTime && *m_pLockBegin > 0 && play > 0)
        stretch(*m_pLockBegin, play, top + 1, bottom - 1, g_colorPalette[43], g_colorPalette[51]);

    if (m_pPlayTime && play != -1) {
        // The play line is 2 pixels wide, shifted one pixel right, and drawn only when it lies
        // strictly inside the cell.
        const int x = int(x1 + (double(play) - S) / double(m_lShowTime) * W + 1);
        if (x1 < x && x < x2)
            painter->fillRect(QRect(x, y1, 2, cell.height()), g_colorPalette[40]);
    }

    // The tip line is one pixel wide at the header's tip position.
    if (m_dTipX > 0 && m_dTipX < W)
        painter->fillRect(QRect(int(x1 + m_dTipX), y1, 1, cell.height()), g_colorPalette[40]);
    painter->restore();
}
