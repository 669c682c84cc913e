#pragma once
// Person table view: a press on a person's row (outside the check box) selects that person
// for the card table.
#include "tableviewex.h"
#include "svc_types.h"

class AcsPersonViewEx : public TableViewEx
{
    Q_OBJECT
public:
    explicit AcsPersonViewEx(QWidget* parent = nullptr);

    COMMON_ID selectedPersonId = -1;

signals:
    void SelectPersonSignal(COMMON_ID id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
};
