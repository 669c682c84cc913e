#pragma once
// Base of the program's table views: whole-row selection, hover tracking, a check-box
// column 0 that mirrors the selection, and the header's sort indicator.
#include <QTableView>
#include <QTableView>
#include <QWidget>

class TableViewEx : public QTableView
{
    Q_OBJECT
public:
    explicit TableViewEx(QWidget* parent = nullptr);

    void SetFirstColumnCheckable(bool on);

signals:
    void mouse_over_reset();

public slots:
    void onHeaderClicked(int section);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SyncChecksWithSelection(QMouseEvent* event);

    bool m_bCheckColumn = true;
};
