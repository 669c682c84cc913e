#pragma once
// Alarm text window of a map element; its list is still to come.
#include <QWidget>

class MapAlarmDlg : public QWidget
{
    Q_OBJECT
public:
    explicit MapAlarmDlg(QWidget* parent = nullptr);

    void ResumeRefresh();
};
