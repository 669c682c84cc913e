#pragma once
// Table view of the user editor's permissions: a release on a row switches to it, a release in
// the check column also reports the tick.
#include <QTableView>

class PrivilegeView : public QTableView
{
    Q_OBJECT
public:
    explicit PrivilegeView(QWidget* parent = nullptr);

    bool checkOnClick = true;

signals:
    void switch_row(QModelIndex index);
    void click_check(QModelIndex index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
