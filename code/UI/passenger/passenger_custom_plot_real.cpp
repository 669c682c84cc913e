/*
 * Keeps the latest kPoints real-time results in arrival order and draws them as three lines
 * (entered, left, remaining) on a fixed seven-position axis without ticks or tick labels.
 * AppendData and ClearData only change the list. UpdateAxis rescales the y axis and emits the axis
 * texts through update_axislabel, and UpdateGraph redraws the lines.
 */
#include "passenger_custom_plot_real.h"
#include "common_def.h"

namespace {

// Palette entries (0-based) of the chart.
const QColor& colorEnteredCustomPlotReal() { return g_colorPalette[55]; }
const QColor& colorLeftCustomPlotReal() { return g_colorPalette[56]; }
const QColor& colorRemaining() { return g_colorPalette[60]; }
const QColor& colorAxisCustomPlotReal() { return g_colorPalette[61]; }
const QColor& colorBackgroundCustomPlotReal() { return g_colorPalette[63]; }

QSharedPointer<QCPAxisTickerFixed> fixedTickerCustomPlotReal(double step)
{
    QSharedPointer<QCPAxisTickerFixed> ticker(new QCPAxisTickerFixed);
    ticker->setTickStep(step);
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    return ticker;
}

} // namespace

CustomPlotReal::CustomPlotReal(QWidget* parent) : QCustomPlot(parent)
{
    for (int i = 0; i < 3; ++i)
        addGraph();
    UpdateAxis();
}

CustomPlotReal::~CustomPlotReal() = default;

void CustomPlotReal::AppendData(const CPassengerRealData& data)
{
    // Drops from the front, so after the eighth result the oldest goes and seven remain.
    m_results.append(data);
    while (m_results.size() > kPoints)
        m_results.removeFirst();
}

void CustomPlotReal::ClearData()
{
    m_results.clear();
}

void CustomPlotReal::UpdateAxis()
{
    // Positions 0..6 fill the x axis.
    xAxis->setRange(0, kPoints - 1);
    xAxis->setTicker(fixedTickerCustomPlotReal(1));
    axisRect()->setupFullAxesBox(false);
    yAxis->grid()->setVisible(false);
    axisRect()->setBackground(QBrush(colorAxisCustomPlotReal()));
    setBackground(QBrush(colorBackgroundCustomPlotReal()));
    xAxis->setTickLabels(false);
    yAxis->setTickLabels(false);
    setContentsMargins(0, 0, 0, 0);
    xAxis->setLabelPadding(0);
    xAxis->setTickLabelPadding(0);
    const QPen base(colorAxisCustomPlotReal(), 2);
    for (QCPAxis* axis : {xAxis, yAxis, xAxis2, yAxis2}) {
        axis->setTicks(false);
        axis->setSubTicks(false);
        axis->setBasePen(base);
    }
    const uint ymax = GetYMaxValue();
    yAxis->setRange(0, ymax);
    // The y step equals the top, so only 0 and the top fall on tick positions.
    yAxis->setTicker(fixedTickerCustomPlotReal(ymax));
    QString left, right;
    GetXLabels(left, right);
    // Emits bottom 0, top ymax, the oldest result's time and, once the list is full, the newest
    // result's time.
    emit update_axislabel(left, right, 0, ymax);
}

uint CustomPlotReal::GetYMaxValue() const
{
    uint m = 0;
    for (const CPassengerRealData& r : m_results)
        m = std::max({m, static_cast<uint>(r.entered), static_cast<uint>(r.left)});
    // The top is 20% above the largest entered or left count, at least 10, truncated: 20 gives 24,
    // and an empty list gives 10. Remaining counts are not considered.
    return static_cast<uint>(std::max(10.0, 1.2 * m));
}

void CustomPlotReal::GetXLabels(QString& left, QString& right) const
{
    left.clear();
    right.clear();
    if (m_results.isEmpty())
        return;
    left = QString::fromStdString(m_results.first().time);
    // The right text stays empty until all seven positions hold a result.
    if (m_results.size() == kPoints)
        right = QString::fromStdString(m_results.last().time);
}

void CustomPlotReal::UpdateGraph()
{
    // Only the held results, oldest at position 0: positions not yet filled draw nothing.
    QVector<double> keys, values[3];
    for (int i = 0; i < m_results.size() && i < kPoints; ++i) {
        const CPassengerRealData& r = m_results.at(i);
        keys.append(i);
        values[0].append(r.entered);
        values[1].append(r.left);
        values[2].append(r.remaining);
    }
    const QColor colors[3] = {colorEnteredCustomPlotReal(), colorLeftCustomPlotReal(), colorRemaining()};
    const QCPScatterStyle::ScatterShape shapes[3] = {QCPScatterStyle::ssCircle, QCPScatterStyle::ssSquare,
                                                     QCPScatterStyle::ssSquare};
    for (int g = 0; g < 3; ++g) {
        graph(g)->setData(keys, values[g], true);
        graph(g)->setPen(QPen(colors[g], 2));
        graph(g)->setScatterStyle(QCPScatterStyle(shapes[g], 4));
    }
    replot();
}
