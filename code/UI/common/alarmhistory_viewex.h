#pragma once
// Table view of the pop-up message history: sortable header without a sort indicator.
#include "tableviewex.h"
#include <QWidget>

class AlarmHistoryViewEx : public TableViewEx
{
    Q_OBJECT
public:
    explicit AlarmHistoryViewEx(QWidget* parent = nullptr);

public slots:
    void onHeaderClicked(int section);
};
