#pragma once
// Paints the week grid's cells: row captions, the 24-hour bar with hour marks and one filled bar
// per recording period; holiday-date rows on their own background.
#include "svc_rec_recplan.h"
#include <QItemDelegate>
#include <QPainter>

class RecPlanDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit RecPlanDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void SetSelectRow(int row) { m_nSelectRow = row; }
    int GetSelectRow() const { return m_nSelectRow; }
    void SetPlan(CPlanBean* plan) { m_pPlan = plan; }
    void DrawDayPeriods(QPainter* painter, const QRect& rect, const CPlanPeriods& periods) const;
    void DrawPeriod(QPainter* painter, const QRect& rect, const std::string& start, const std::string& end) const;

    // The periods a grid row shows: day record (row + 1) mod 8 for rows 0-7, the holiday
    // numbered row - 7 below; null when there is none.
    static CPlanPeriods* RowPeriods(CPlanBean* plan, int row);

private:
    CPlanBean* m_pPlan = nullptr;
    int m_nSelectRow = -1;
};
