#pragma once
// Small chart of the real-time counting: the last seven results as three lines (entered, left,
// remaining) over seven fixed positions; the axis texts go to the tab's labels.
#include <QList>
#include <qcustomplot.h>
#include "CServiceManager.h"

class CustomPlotReal : public QCustomPlot
{
    Q_OBJECT
public:
    static constexpr int kPoints = 7;

    explicit CustomPlotReal(QWidget* parent = nullptr);
    ~CustomPlotReal() override;

    void AppendData(const CPassengerRealData& data);
    void ClearData();
    void UpdateAxis();
    void UpdateGraph();
    uint GetYMaxValue() const;
    void GetXLabels(QString& left, QString& right) const;

    const QList<CPassengerRealData>& Results() const { return m_results; }

signals:
    void update_axislabel(QString strXlabel1, QString strXlabel2, uint ulYMinValue, uint ulYMaxValue);

private:
    QList<CPassengerRealData> m_results;
};
