#pragma once
// Table view of the entry/exit records.
#include "tableviewex.h"

class RcdViewEx : public TableViewEx
{
    Q_OBJECT
public:
    explicit RcdViewEx(QWidget* parent = nullptr);
};
