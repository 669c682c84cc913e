/*
 * The setters only store flags, unit, range and data for the hover handlers, while InitAxes and
 * Draw take their values as arguments, so the caller supplies both. The four bar series and three
 * graphs are created once, then only refilled or recoloured. Their accessors, with IsChartShown
 * and BottomLabels, expose the chart's state. Hover drawing and tick labelling stay private and
 * read m_data, m_nTimeUnit and the last pointer position in m_dPosX and m_dPosY.
 */
#pragma once
// Chart of the statistics report: people entered and left per unit as curves or bars, 30 units
// at a time, with a note, a cursor line or a highlighted bar under the pointer.
#include <qcustomplot.h>
#include "CServiceManager.h"

class CInfornote;

class CustomPlotEx : public QCustomPlot
{
    Q_OBJECT
public:
    explicit CustomPlotEx(QWidget* parent = nullptr);

    void SetShowEntered(bool on) { m_bShowEntered = on; }
    void SetShowLeft(bool on) { m_bShowLeft = on; }
    void SetCurveMode(bool on) { m_bCurveMode = on; }
    void SetTimeUnit(int unit) { m_nTimeUnit = unit; }
    void SetStatKind(int kind) { m_nStatKind = kind; }
    void SetData(const CTrafficStatisticsData& data) { m_data = data; }
    void SetTimeRange(N_TIME_T begin, N_TIME_T end);

    unsigned MaxCount(const unsigned* entered, const unsigned* left, unsigned count) const;
    void InitAxes(unsigned unitCount, unsigned maxValue);
    void Draw(bool showEntered, bool showLeft, bool curveMode, const CTrafficStatisticsData& data);
    void SetChartVisible(bool visible);
    void ShowXGrid();
    void UnitLabel(int timeUnit, int unit, QString* text, bool shortForm) const;

    // For the tests and the report: the parts of the chart.
    CInfornote* Note() const { return m_pNote; }
    QCPBars* EnteredBars() const { return m_pEnteredBars; }
    QCPBars* LeftBars() const { return m_pLeftBars; }
    QCPBars* FrameBar() const { return m_pFrameBar; }
    QCPBars* HighlightBar() const { return m_pHighlightBar; }
    bool IsChartShown() const { return m_bChartShown; }
    QStringList BottomLabels() const;

public slots:
    void OnXAxisChanged(int lValue);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetUnitLabels(int first, int last);
    void ShowPointNote(bool showEntered, bool showLeft, bool curveMode);
    void ShowCurveCursor(int unit);
    void ShowBarHighlight(int unit, double pointerKey);
    double RaisedValue(double value) const;
    unsigned TopValue() const;

    CInfornote* m_pNote = nullptr;
    bool m_bShowEntered = false;
    bool m_bShowLeft = false;
    bool m_bCurveMode = true;
    bool m_bChartShown = false;
    CTrafficStatisticsData m_data;
    // Values 0 to 3 choose minutes, hours, days or months in UnitLabel; the initial 4 gives empty
    // labels until SetTimeUnit is called.
    int m_nTimeUnit = 4;
    int m_nStatKind = 3;
    double m_dPosX = -1;
    double m_dPosY = -1;
    QCPBars* m_pEnteredBars = nullptr;
    QCPBars* m_pLeftBars = nullptr;
    QCPBars* m_pFrameBar = nullptr;
    QCPBars* m_pHighlightBar = nullptr;
    // Start of the report in seconds since the epoch, the base of every unit label.
    N_TIME_T m_begin = 0;
    N_TIME_T m_end = 0;
};
