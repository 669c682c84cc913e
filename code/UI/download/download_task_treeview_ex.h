#pragma once
// Tree view of the batch-configuration tasks; keeps each task row's folded state in its item.
#include <QTreeView>

class TaskTreeViewEx : public QTreeView
{
    Q_OBJECT
public:
    explicit TaskTreeViewEx(QWidget* parent = nullptr);

public slots:
    void on_collapsed(const QModelIndex& index);
    void on_expanded(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool OverStopArea(const QPoint& pos) const;
};
