#pragma once
// Table view of the alarm history page: tracks the preview icon under the mouse.
#include "tableviewex.h"
#include <QList>
#include <QRect>

class AlarmRecordHistoryViewEx : public TableViewEx
{
    Q_OBJECT
public:
    static constexpr int kPreviewColumn = 10;
    static constexpr int kTrackedRows = 200;

    explicit AlarmRecordHistoryViewEx(QWidget* parent = nullptr);

    // Preview-icon rectangles per row (the delegate remembers the one it painted).
    QList<QRect>& PreviewRects() { return m_previewRects; }
    int PreviewRow() const { return m_previewRow; }

signals:
    // The preview icon of this row was pressed.
    void getAlarmInfoSignal(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool OnPreviewIcon(const QModelIndex& index, const QPoint& pos) const;

    QList<QRect> m_previewRects;
    int m_previewRow = -1;
};
