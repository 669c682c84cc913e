#pragma once
// Table of the device status window: a press on a device row's fold icon asks to unfold it.
#include "tableviewex.h"

class DevStatusTableView : public TableViewEx
{
    Q_OBJECT
public:
    explicit DevStatusTableView(QWidget* parent = nullptr);

signals:
    void row_sel_changed(int row);
    void expand_row(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
