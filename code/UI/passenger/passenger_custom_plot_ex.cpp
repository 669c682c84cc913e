/*
 * Draws the report's per-unit counts of people entered and left on a QCustomPlot, as two curves or
 * as bars, and shows a note under the pointer. The caller stores the flags, time unit, time range
 * and data through the setters, calls InitAxes to size the axes, then calls Draw to fill the
 * series. The hover path (mouseMoveEvent, ShowPointNote, then ShowCurveCursor or ShowBarHighlight)
 * reads the stored flags and m_data, not Draw's arguments. Units are keyed 1..n on the x axis, so
 * unit k's counts sit at index k-1 of the data arrays.
 */
#include "passenger_custom_plot_ex.h"
#include "common_def.h"
#include "infornote.h"
#include <QDateTime>
#include <QMouseEvent>

namespace {

constexpr int kVisibleUnits = 30;
constexpr double kBarOffset = 0.2;
constexpr double kPairWidth = 0.3;
constexpr double kSingleWidth = 0.5;
constexpr double kMinBarPixels = 5;

// Chart colours come from the shared palette by index; colorClear is the colour used to blank a
// series that is not shown.
const QColor& colorEntered() { return g_colorPalette[55]; }
const QColor& colorLeft() { return g_colorPalette[56]; }
const QColor& colorLabel() { return g_colorPalette[57]; }
const QColor& colorAxis() { return g_colorPalette[58]; }
const QColor& colorClear() { return g_colorPalette[59]; }
const QColor& colorBackground() { return g_colorPalette[63]; }

// Ticker with one tick every step and no rescaling, so the library keeps the given step whatever
// the range.
QSharedPointer<QCPAxisTickerFixed> fixedTicker(double step)
{
    QSharedPointer<QCPAxisTickerFixed> ticker(new QCPAxisTickerFixed);
    ticker->setTickStep(step);
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    return ticker;
}

} // namespace

// Both axes start hidden, and the chart counts as not shown until InitAxes runs. Graphs 0 and 1
// later hold the entered and left curves, and graph 2 holds the cursor line. Mouse tracking lets
// moves arrive without a pressed button.
CustomPlotEx::CustomPlotEx(QWidget* parent) : QCustomPlot(parent)
{
    m_pNote = new CInfornote(this);
    m_pNote->hide();
    setBackground(QBrush(colorBackground()));
    axisRect(0)->setBackground(QBrush(QColor(52, 66, 87)));
    xAxis->setVisible(false);
    yAxis->setVisible(false);
    m_pEnteredBars = new QCPBars(xAxis, yAxis);
    m_pLeftBars = new QCPBars(xAxis, yAxis);
    // The frame bar is created before the highlight bar, so it is drawn beneath it.
    m_pFrameBar = new QCPBars(xAxis, yAxis);
    m_pHighlightBar = new QCPBars(xAxis, yAxis);
    for (int i = 0; i < 3; ++i)
        addGraph(xAxis, yAxis);
    // Graphs stay behind the note; the bars must not be chosen by the library's own interactions.
    m_bShowEntered = false;
    m_bShowLeft = false;
    m_bCurveMode = true;
    m_bChartShown = false;
    m_dPosX = -1;
    m_dPosY = -1;
    m_begin = 0;
    m_end = 0;
    setMouseTracking(true);
}

void CustomPlotEx::SetTimeRange(N_TIME_T begin, N_TIME_T end)
{
    m_begin = begin;
    m_end = end;
}

// Largest value across the first count entries of both arrays; a count of 0 gives 0. Both arrays
// must hold at least count values.
unsigned CustomPlotEx::MaxCount(const unsigned* entered, const unsigned* left, unsigned count) const
{
    unsigned m = 0;
    for (unsigned i = 0; i < count; ++i)
        m = std::max({m, entered[i], left[i]});
    return m;
}

// Shows or hides the axes, all three graphs and all four bar series together, and always hides the
// note. m_bChartShown gates the hover handlers.
void CustomPlotEx::SetChartVisible(bool visible)
{
    xAxis->setVisible(visible);
    yAxis->setVisible(visible);
    for (int i = 0; i < 3; ++i)
        graph(i)->setVisible(visible);
    for (QCPBars* b : {m_pEnteredBars, m_pLeftBars, m_pFrameBar, m_pHighlightBar})
        b->setVisible(visible);
    m_pNote->hide();
    m_bChartShown = visible;
}

// Shows the chart, fixes the ranges and tick steps, and labels units 1..n; Draw relies on this
// setup.
void CustomPlotEx::InitAxes(unsigned unitCount, unsigned maxValue)
{
    SetChartVisible(true);
    yAxis->setLabel(tr("People"));
    yAxis->setLabelColor(colorLabel());
    const int n = static_cast<int>(unitCount);
    // Fewer than 8 units still get a 7-unit-wide range. Otherwise at most 30 units fit: 24 units
    // give 0.5..24.6, and 100 units give 0.5..30.6.
    if (n < 8)
        xAxis->setRange(0.5, 7.6);
    else
        xAxis->setRange(0.5, std::min(n, kVisibleUnits) + 0.6);
    // The top of the people axis is 20% above the largest count, at least 10, truncated to whole
    // people: a maximum of 50 gives 60, and a maximum of 5 gives 10. TopValue computes the same
    // top from m_data.
    yAxis->setRange(0, static_cast<int>(std::max(10.0, 1.2 * maxValue)));
    for (QCPAxis* axis : {xAxis, yAxis}) {
        axis->setTickLabelColor(colorAxis());
        QPen base = axis->basePen();
        base.setColor(colorAxis());
        axis->setBasePen(base);
        QPen tick = axis->tickPen();
        tick.setColor(colorAxis());
        axis->setTickPen(tick);
        axis->setSubTicks(false);
        axis->setTickLength(0, 5);
    }
    // Default tickers plus a refresh replot let the library pick its own people-axis spacing,
    // which is read back below.
    yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
    xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
    xAxis->setTickLabels(false);
    replot(QCustomPlot::rpRefreshHint);
    xAxis->setTicker(fixedTicker(1));
    // The people axis keeps the step the library chose, rounded to whole people.
    const QVector<double> ticks = yAxis->tickVector();
    // With fewer than two ticks, the whole range counts as one step. The step is rounded to the
    // nearest whole number and is at least 1, so ticks at 0, 2.5 and 5 become a step of 3.
    const double step = ticks.size() >= 2 ? ticks.at(1) - ticks.at(0) : yAxis->range().size();
    yAxis->setTicker(fixedTicker(std::max(1.0, static_cast<double>(static_cast<int>(step + 0.5)))));
    SetUnitLabels(1, n);
}

// Replaces the x ticker with text ticks for units first..last, each labelled with the short form
// of the current time unit.
void CustomPlotEx::SetUnitLabels(int first, int last)
{
    QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
    // The empty label belongs to the tick just below the visible range.
    ticker->addTick(first - 1, QString());
    for (int i = first; i <= last; ++i) {
        QString text;
        UnitLabel(m_nTimeUnit, i, &text, true);
        ticker->addTick(i, text);
    }
    xAxis->setTicker(ticker);
    xAxis->setTickLabels(true);
    // Labels stay upright while the last unit is 20 or less, and turn 60 degrees from 21 on.
    xAxis->setTickLabelRotation(last < 21 ? 0 : 60);
}

// Returns the texts of the current text ticker in key order, including the empty one below the
// first unit. The list is empty while the x ticker is not a text ticker, as before InitAxes.
QStringList CustomPlotEx::BottomLabels() const
{
    QStringList out;
    auto ticker = xAxis->ticker().dynamicCast<QCPAxisTickerText>();
    if (!ticker)
        return out;
    for (auto it = ticker->ticks().constBegin(); it != ticker->ticks().constEnd(); ++it)
        out << it.value();
    return out;
}

// Time unit 0 is minutes, 1 hours, 2 days and 3 months, counted from m_begin; any other value
// leaves the text empty. The short form drops the date for minutes and hours and the year for
// days.
void CustomPlotEx::UnitLabel(int timeUnit, int unit, QString* text, bool shortForm) const
{
    if (!text)
        return;
    text->clear();
    const QDateTime begin = QDateTime::fromSecsSinceEpoch(m_begin);
    switch (timeUnit) {
    case 0:
        *text = begin.addSecs(unit * 60LL).toString(shortForm ? QStringLiteral("HH:mm") : QStringLiteral("yyyy/MM/dd HH:mm"));
        break;
    case 1:
        *text = begin.addSecs(unit * 3600LL).toString(shortForm ? QStringLiteral("HH") : QStringLiteral("yyyy/MM/dd HH"));
        break;
    case 2:
        *text = begin.addSecs((unit - 1) * 86400LL).toString(shortForm ? QStringLiteral("MM/dd") : QStringLiteral("yyyy/MM/dd"));
        break;
    case 3: {
        // Unit 1 is the start month, and months past December roll into later years. For a
        // November start with unit 3, t is 13, giving month 1 of the next year.
        const int t = unit + begin.date().month() - 1;
        int year = begin.date().year();
        int month = t;
        if (t >= 13) {
            year += (t - 13) / 12 + 1;
            month = (t - 13) % 12 + 1;
        }
        *text = QDate(year, month, 1).toString(QStringLiteral("yyyy/MM"));
        break;
    }
    default:
        break;
    }
}

// Returns the count itself, or the value kMinBarPixels above the axis bottom if that is higher on
// screen, so zero and tiny counts still draw a stub. Screen y grows downward, which is why the
// smaller pixel wins.
double CustomPlotEx::RaisedValue(double value) const
{
    const double pixel = std::min(yAxis->coordToPixel(value), yAxis->coordToPixel(yAxis->range().lower) - kMinBarPixels);
    return yAxis->pixelToCoord(pixel);
}

void CustomPlotEx::Draw(bool showEntered, bool showLeft, bool curveMode, const CTrafficStatisticsData& data)
{
    // Fills at most kMaxUnits units; zero units return at once and leave the previous drawing.
    const int n = static_cast<int>(std::min<uint32_t>(data.unitCount, CTrafficStatisticsData::kMaxUnits));
    if (n == 0)
        return;
    // The pair layout follows the stored flags, not the showEntered and showLeft arguments.
    const bool both = m_bShowEntered && m_bShowLeft;
    QVector<double> keys, entered, left, enteredKeys, leftKeys, enteredBars, leftBars;
    for (int i = 0; i < n; ++i) {
        const double x = i + 1;
        keys << x;
        entered << data.entered[i];
        left << data.left[i];
        enteredKeys << (both ? x - kBarOffset : x);
        leftKeys << (both ? x + kBarOffset : x);
        enteredBars << RaisedValue(data.entered[i]);
        leftBars << RaisedValue(data.left[i]);
    }
    // Every series is first painted in the clear colour, so one switched off since the last call
    // no longer shows; only the selected series get real colours below.
    for (QCPBars* b : {m_pEnteredBars, m_pLeftBars, m_pFrameBar, m_pHighlightBar})
        b->setBrush(QBrush(colorClear()));
    for (int i = 0; i < 3; ++i)
        graph(i)->setPen(QPen(colorClear()));
    // Curves use the true counts; bars use the raised values.
    if (curveMode) {
        if (showEntered) {
            graph(0)->setData(keys, entered, true);
            graph(0)->setPen(QPen(colorEntered(), 2));
            graph(0)->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, 4));
        }
        if (showLeft) {
            graph(1)->setData(keys, left, true);
            graph(1)->setPen(QPen(colorLeft(), 2));
            graph(1)->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, 4));
        }
    } else {
        if (showEntered) {
            m_pEnteredBars->setWidth(m_bShowLeft ? kPairWidth : kSingleWidth);
            m_pEnteredBars->setData(enteredKeys, enteredBars, true);
            m_pEnteredBars->setPen(Qt::NoPen);
            m_pEnteredBars->setBrush(QBrush(colorEntered()));
        }
        if (showLeft) {
            m_pLeftBars->setWidth(m_bShowEntered ? kPairWidth : kSingleWidth);
            m_pLeftBars->setData(leftKeys, leftBars, true);
            m_pLeftBars->setPen(Qt::NoPen);
            m_pLeftBars->setBrush(QBrush(colorLeft()));
        }
    }
    replot(QCustomPlot::rpRefreshHint);
}

void CustomPlotEx::ShowXGrid()
{
    xAxis->grid()->setVisible(m_bCurveMode);
}

// Scroll slot: a value of 0 or less shows units from 1, otherwise the window starts at unit
// lValue; for example, 10 gives the range 9.5..40.6.
void CustomPlotEx::OnXAxisChanged(int lValue)
{
    if (lValue <= 0) {
        xAxis->setRange(0.5, kVisibleUnits + 0.6);
        SetUnitLabels(1, kVisibleUnits);
    } else {
        xAxis->setRange(lValue - 0.5, lValue + kVisibleUnits + 0.6);
        SetUnitLabels(lValue, lValue + kVisibleUnits);
    }
    replot(QCustomPlot::rpRefreshHint);
}

void CustomPlotEx::mouseMoveEvent(QMouseEvent* event)
{
    // Base handling runs first. The note only follows the pointer while the chart is shown and the
    // pointer is inside the axis rectangle, and the position is kept for ShowPointNote.
    QCustomPlot::mouseMoveEvent(event);
    if (!m_bChartShown)
        return;
    const QPoint pos = event->pos();
    if (!axisRect(0)->rect().contains(pos))
        return;
    m_dPosX = pos.x();
    m_dPosY = pos.y();
    ShowPointNote(m_bShowEntered, m_bShowLeft, m_bCurveMode);
}

void CustomPlotEx::leaveEvent(QEvent* event)
{
    QCustomPlot::leaveEvent(event);
    if (!m_bChartShown)
        return;
    // Leaving the widget hides the note; the last cursor line or highlight keeps its data.
    replot(QCustomPlot::rpRefreshHint);
    m_pNote->hide();
}

void CustomPlotEx::ShowPointNote(bool showEntered, bool showLeft, bool curveMode)
{
    // Nothing shows when neither series is selected or the pointer is off the units.
    if (!showEntered && !showLeft)
        return;
    const double key = xAxis->pixelToCoord(m_dPosX);
    // Rounds the pointer key to the nearest unit: 3.4 gives unit 3, and 3.6 gives unit 4. The unit
    // must lie within 1..m_data.unitCount.
    const int k = static_cast<int>(key + 0.5);
    if (k < 1 || k > static_cast<int>(m_data.unitCount))
        return;
    QString text;
    UnitLabel(m_nTimeUnit, k, &text, false);
    m_pNote->SetAxisText(text);
    m_pNote->SetNumVisible(false);
    if (curveMode)
        ShowCurveCursor(k);
    else
        ShowBarHighlight(k, key);
    m_pNote->adjustSize();
    // The note's left edge sits at unit+0.2 and its top 10 pixels below the pointer. It is pulled
    // back left or up when it would pass the widget's right or bottom edge.
    int x = static_cast<int>(xAxis->coordToPixel(k + kBarOffset));
    int y = static_cast<int>(m_dPosY) + 10;
    if (width() < m_pNote->width() + x)
        x = width() - m_pNote->width();
    if (height() < m_pNote->height() + y)
        y = height() - m_pNote->height();
    m_pNote->move(x, y);
    m_pNote->show();
    m_pNote->raise();
    replot(QCustomPlot::rpRefreshHint);
}

// Gives the same top as the people axis from InitAxes, so the cursor line reaches the top when
// InitAxes got the same maximum.
unsigned CustomPlotEx::TopValue() const
{
    const unsigned n = std::min<uint32_t>(m_data.unitCount, CTrafficStatisticsData::kMaxUnits);
    return static_cast<unsigned>(std::max(10.0, 1.2 * MaxCount(m_data.entered, m_data.left, n)));
}

// Curve mode: the note gets the selected counts of the unit, and graph 2 becomes a dotted vertical
// line from 0 to TopValue at that unit.
void CustomPlotEx::ShowCurveCursor(int unit)
{
    if (m_bShowEntered)
        m_pNote->SetEnteredNum(tr("Total People Entered: %1").arg(m_data.entered[unit - 1]));
    if (m_bShowLeft)
        m_pNote->SetLeftNum(tr("Total People Left: %1").arg(m_data.left[unit - 1]));
    graph(2)->setData(QVector<double>{double(unit), double(unit)}, QVector<double>{0, double(TopValue())}, true);
    graph(2)->setPen(QPen(QBrush(colorLabel()), 1, Qt::DotLine));
    graph(2)->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
}

void CustomPlotEx::ShowBarHighlight(int unit, double pointerKey)
{
    const bool both = m_bShowEntered && m_bShowLeft;
    bool entered = m_bShowEntered;
    double key = unit;
    // With both series shown, a pointer at or left of the unit centre picks the entered bar at
    // unit-0.2; right of the centre, it picks the left bar at unit+0.2.
    if (both) {
        entered = pointerKey <= unit;
        key = entered ? unit - kBarOffset : unit + kBarOffset;
    }
    const unsigned count = entered ? m_data.entered[unit - 1] : m_data.left[unit - 1];
    const double value = RaisedValue(count);
    const double width = both ? kPairWidth : kSingleWidth;
    m_pHighlightBar->setWidth(width);
    m_pHighlightBar->setData(QVector<double>{key}, QVector<double>{value}, true);
    m_pHighlightBar->setPen(Qt::NoPen);
    m_pHighlightBar->setBrush(QBrush(entered ? colorEntered() : colorLeft()));
    // The frame bar under the highlight is wider by the axis width of 4 pixels and 2 pixels
    // taller, so a rim in the other series' colour surrounds the highlighted bar.
    const double rightEdge = xAxis->coordToPixel(key + width / 2);
    const double extra = xAxis->pixelToCoord(rightEdge + 4) - xAxis->pixelToCoord(rightEdge);
    m_pFrameBar->setWidth(width + extra);
    m_pFrameBar->setData(QVector<double>{key}, QVector<double>{yAxis->pixelToCoord(yAxis->coordToPixel(value) - 2)}, true);
    m_pFrameBar->setPen(Qt::NoPen);
    m_pFrameBar->setBrush(QBrush(entered ? colorLeft() : colorEntered()));
    if (entered)
        m_pNote->SetEnteredNum(tr("Total People Entered: %1").arg(count));
    else
        m_pNote->SetLeftNum(tr("Total People Left: %1").arg(count));
}
