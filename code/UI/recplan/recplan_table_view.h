#pragma once
// Week grid of the schedule editor: one row per weekday, "Holiday" and each holiday date, with
// quarter-hour painting and erasing by mouse and the editor strip under the current row.
#include "svc_rec_recplan.h"
#include <QDateTime>
#include <QTableView>

class RecPlanDelegate;
class RecPlanTimeSection;
class RecPlanViewHeader;

class RecPlanTableViewEx : public QTableView
{
    Q_OBJECT
public:
    explicit RecPlanTableViewEx(QWidget* parent = nullptr);

    void SetPlan(CPlanBean* plan) { m_pPlan = plan; }
    void SetCurrentRow(int row);
    int GetCurrentRow() const { return m_nCurrentRow; }
    void SetEditable(bool on) { m_bEditable = on; }
    bool IsEditable() const { return m_bEditable; }
    void SetResourceMode(bool on) { m_bResourceMode = on; }
    static QString GetDayName(int row);
    void setModel(QAbstractItemModel* model) override;

    int GetTimeIndex(int x) const;
    bool IsFreeTime(QPoint pos, int row) const;
    void EditTimeIndex(int index, int mode, const QModelIndex& cell);
    void AddTimeIndex(int index);
    void DelTimeIndex(int index);
    // One row's eight periods; false when all eight are in use.
    bool AddTimeSection(int s, int e, CPlanPeriods& periods);
    bool DelTimeSection(int s, int e, CPlanPeriods& periods);
    static void SortTimeSection(CPlanPeriods& periods);
    void ShowCurrentTimeSection();
    void SetEditCursor(int kind);

    RecPlanDelegate* Delegate() const { return m_pDelegate; }
    RecPlanTimeSection* TimeSectionEditor() const { return m_pTimeSection; }

signals:
    void del_row();

public slots:
    void sendDeleteSignal();
    void copyTo(int index);
    void checkCombox(bool& bResult);
    void setTimeSectionResource(int nIndex);
    void OnTimeEdited();
    void AdjustTimeSectionPos(int = 0);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    CPlanPeriods* CurrentPeriods();
    int TimeOf(int x) const;
    bool InBarBand(int y, int row) const;
    void SetHoverCursor(const QPoint& pos);
    void ShowLimitMessage(bool throttled);
    // Column 0 at 100 pixels, or wider when a caption needs it.
    void FitCaptionColumn();

    int m_nDragAnchor = -1;
    QDateTime m_lastLimitMsg;   // none until the first limit message
    CPlanBean* m_pPlan = nullptr;
    RecPlanViewHeader* m_pHeader = nullptr;
    RecPlanDelegate* m_pDelegate = nullptr;
    RecPlanTimeSection* m_pTimeSection = nullptr;
    int m_nCurrentRow = -1;
    int m_nEditMode = 2;
    int m_nEnlargedRow = -1;
    bool m_bEditable = true;
    bool m_bResourceMode = false;
};
