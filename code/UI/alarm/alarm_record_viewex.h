#pragma once
// Table view of the latest alarms: a press on a row's Preview icon asks for its preview, a left
// double-click asks for the alarm records, hiding closes the previews.
#include "tableviewex.h"
#include <QList>
#include <QRect>

class AlarmRecordViewEx : public TableViewEx
{
    Q_OBJECT
public:
    static constexpr int kPreviewColumn = 6;
    static constexpr int kTrackedRows = 300;

    explicit AlarmRecordViewEx(QWidget* parent = nullptr);

    // Keeps the rectangle of the Preview cell painted last (rows below 300).
    void SetPreviewRect(const QRect& rect, const QModelIndex& index);
    void ClearPreviewRects();
    int PreviewRow() const { return m_nPreviewRow; }

signals:
    void getAlarmInfoSignal(int row);
    void openPreviewSig(int row);
    void hideViewSig();
    // A left-button double-click in the table.
    void hiddenAlarmList();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool OnPreviewIcon(const QModelIndex& index, const QPoint& pos) const;

    int m_nPreviewRow = -1;
    QList<QRect> m_previewRects;
};
