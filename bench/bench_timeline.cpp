// A day with 10 000 short recordings per record source on a 1200-pixel time line: painting the
// three rows through the cell painter into a QImage, against filling the same bars with
// QPainter::fillRect in the same run; and one mouse move over the rows (tip, reset, repaint).
// The painter and the baseline alternate, 21 pairs: median of the per-pair ratios with min and max;
// the mouse move reports its median and worst of 21.
#include "playback_record_result_model.h"
#include "playback_timeline_delegate.h"
#include "playback_timeline_header.h"
#include "playback_timeline_view.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Width in pixels of both the image and the view, so the baseline's scale is 1200 / 86400 pixels
// per second of the day.
constexpr int kWidth = 1200;
// Recordings per record source: starts are 8.64 seconds apart on average and each lasts 4 seconds,
// so no two recordings of a source overlap.
constexpr int kPerSource = 10000;

// Fills all three sources with the same recording times; every seventh recording (i % 7 == 0) gets
// recordType 1, which the baseline draws in red.
QMap<RECORD_SRC_E, RECORD_LIST> makeDay(N_TIME_T start)
{
    QMap<RECORD_SRC_E, RECORD_LIST> map;
    for (RECORD_SRC_E src : {RECORD_SRC_CENTER, RECORD_SRC_DEVICE, RECORD_SRC_BACKUP}) {
        RECORD_LIST& l = map[src];
        for (int i = 0; i < kPerSource; ++i) {
            CRecordBean r;
            // The multiplication comes before the integer division, so offsets keep the fraction
            // of the spacing, e.g. i = 3 gives 259200 / 10000 = 25 seconds rather than 3 * 8 = 24.
            r.beginTime = start + N_TIME_T(i) * 86400 / kPerSource;
            r.endTime = r.beginTime + 4;
            r.source = src;
            r.recordType = i % 7 == 0 ? 1 : 0;
            l.push_back(r);
        }
    }
    return map;
}

// Wall time in milliseconds, unlike the processor-time figures of the table and tree benchmarks.
double timeMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

struct Stats
{
    double median = 0, min = 0, max = 0;
};

// A local variant of the shared statistics: it needs a non-empty vector, and for an even count it
// takes the upper middle value rather than the mean of the two.
Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

// An odd count, so the median of 21 samples is exactly the eleventh value after sorting.
constexpr int kPairs = 21;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const N_TIME_T dayStart = QDateTime(QDate(2026, 3, 10), QTime(0, 0)).toSecsSinceEpoch();
    QMap<RECORD_SRC_E, RECORD_LIST> records = makeDay(dayStart);
    CHN_ID chn = 1;
    N_TIME_T play = dayStart + 43200;
    N_TIME_T clip = -1;

    PlayBackTimelineDelegate painter;
    // The painter is given addresses, so records, chn, play and clip must outlive every paint
    // below.
    painter.SetData(&records, &chn, &play, &clip);
    RECORDTAG_LIST tags;
    painter.SetTagList(&tags);
    painter.SetTimeLine(long(dayStart + 43200), 86400);
    // Supplies only the three indexes the painter is called with; its items hold no data.
    QStandardItemModel model(3, 1);
    QImage img(kWidth, 26, QImage::Format_RGB32);

    const auto viaPainter = [&] {
        QPainter p(&img);
        // All three rows are drawn over the same 1200x26 rectangle, since only drawing cost is
        // measured.
        for (int row = 0; row < 3; ++row) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, kWidth, 26);
            painter.paint(&p, option, model.index(row, 0));
        }
    };
    const auto viaFill = [&] {
        QPainter p(&img);
        const double scale = double(kWidth) / 86400;
        for (RECORD_SRC_E src : {RECORD_SRC_CENTER, RECORD_SRC_DEVICE, RECORD_SRC_BACKUP})
            for (const CRecordBean& r : records[src]) {
                const int left = int((r.beginTime - dayStart) * scale);
                const int right = int((r.endTime + 1 - dayStart) * scale);
                // Each bar is 5 pixels wide, starting at the recording's left edge: at noon left =
                // 600 and right = int(43205 * 1200 / 86400) = 600, so x = max(600, 595) = 600.
                p.fillRect(QRect(qMax(left, right - 5), 1, 5, 17), r.recordType == 1 ? QColor(0xc3, 0x33, 0x33)
                                                                                       : QColor(0x4d, 0x97, 0xe4));
            }
    };
    std::vector<double> ours, base, ratios;
    // Alternating which side runs first splits any advantage of running second evenly between
    // them.
    for (int i = 0; i < kPairs; ++i) {
        double a, b;
        if (i % 2 == 0) {
            a = timeMs(viaPainter);
            b = timeMs(viaFill);
        } else {
            b = timeMs(viaFill);
            a = timeMs(viaPainter);
        }
        ours.push_back(a);
        base.push_back(b);
        ratios.push_back(a / b);
    }
    const Stats r = stats(ratios);
    std::printf("paint 3 rows x %d recordings, %d px, %d pairs: cell painter %.2f ms, fillRect %.2f ms (medians); "
                "ratio median %.2f, min %.2f, max %.2f\n",
                kPerSource, kWidth, kPairs, stats(ours).median, stats(base).median, r.median, r.min, r.max);

    TimelineView view;
    RecordResultModel rows(&view, &records, &chn, &play, &clip);
    view.setFrameShape(QFrame::NoFrame);
    view.setModel(&rows);
    view.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view.resize(kWidth, 21 + 3 * 26);
    view.show();
    view.Ruler()->SetCenterTime(int(dayStart + 43200));
    // Lets the show, layout and first paint happen before the timed moves, so the first move is
    // not charged with them.
    QApplication::processEvents();
    int x = 100;
    std::vector<double> moves;
    const auto moveOnce = [&] {
        // Each move lands 37 pixels further right: the 21st is at x = 100 + 21 * 37 = 877, still
        // inside the 1200-pixel view.
        x += 37;
        QMouseEvent e(QEvent::MouseMove, QPoint(x, 30), view.viewport()->mapToGlobal(QPoint(x, 30)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        // sendEvent and repaint both run synchronously, so the measured time covers handling the
        // move and painting the rows and the ruler.
        QApplication::sendEvent(view.viewport(), &e);
        view.viewport()->repaint();
        view.Ruler()->viewport()->repaint();
    };
    for (int i = 0; i < kPairs; ++i)
        moves.push_back(timeMs(moveOnce));
    const Stats m = stats(moves);
    std::printf("one mouse move over the rows (tip, reset, repaint), %d moves: median %.2f ms, worst %.2f ms\n", kPairs,
                m.median, m.max);
    return 0;
}
