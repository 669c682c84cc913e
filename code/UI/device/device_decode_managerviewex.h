#pragma once
// Device table with a column of four row buttons (edit, configure, remote configuration,
// restart) that it hit-tests itself. Button cells are kept for the first 64 rows; later rows
// take theirs from the cell's visual rectangle.
#include "tableviewex.h"
#include <QRect>

class DecodeManagerViewEx : public TableViewEx
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 64;

    explicit DecodeManagerViewEx(QWidget* parent = nullptr);

    // Cell in which the row's buttons were drawn (delegates call it from paint).
    void SetRowButtonState(const QRect& rect, const QModelIndex& index);
    // kind 0 edit, 1 configure, 2 remote configuration, 3 restart: the active image while the
    // pointer is over that button of the row, else the normal one.
    QString GetRowButtonIcon(int row, int kind) const;
    // Button zone at x from the cell's left edge: 1 to 4, 0 outside the buttons.
    static int ButtonAt(int x);
    // Without the device right the buttons are drawn but do nothing ("No Rights").
    void SetButtonsEnabled(bool enabled) { m_bButtonsEnabled = enabled; }
    bool ButtonsEnabled() const { return m_bButtonsEnabled; }

signals:
    void sigDevEdit();
    void sigOpenCfgDlg();
    void sigRemote();
    void sigRestart();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRect ButtonCell(const QModelIndex& index) const;

    QRect m_rectButtons[kMaxRows];
    int m_nButtonState[kMaxRows] = {};
    int m_nHoverRow = 0;
    bool m_bButtonsEnabled = true;
};
