#pragma once
// Horizontal header of the week grid: a 24-hour scale with quarter-hour ticks over the bars.
#include <QHeaderView>
#include <QPainter>

class RecPlanViewHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit RecPlanViewHeader(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
