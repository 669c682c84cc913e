#pragma once
// Table view of the download tasks: a press on a button column is passed on as a signal.
#include "tableviewex.h"

class RecDownloadTableView : public TableViewEx
{
    Q_OBJECT
public:
    explicit RecDownloadTableView(QWidget* parent = nullptr);

signals:
    void btn_operator(int row, int column);         // columns 4 and 5
    void btn_openfolder_del(int row, int column);   // columns 6 and 7

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
