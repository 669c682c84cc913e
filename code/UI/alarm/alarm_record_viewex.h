#pragma once
// Table view of the latest-alarm list.
#include <QTableView>

class AlarmRecordViewEx : public QTableView
{
    Q_OBJECT
public:
    explicit AlarmRecordViewEx(QWidget* parent = nullptr);

signals:
    // A left-button double-click in the table.
    void hiddenAlarmList();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
