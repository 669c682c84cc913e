#pragma once
// Alarm text window of a map element: its current alarms, re-read twice a second.
#include "svc_types.h"
#include <QDialog>

class QTextEdit;
class QTimer;

class MapAlarmDlg : public QDialog
{
    Q_OBJECT
public:
    explicit MapAlarmDlg(QWidget* parent = nullptr);
    ~MapAlarmDlg() override;

    void ShowAlarm(COMMON_ID id);
    void ResumeRefresh();

    QTextEdit* AlarmText() const { return m_alarmTxt; }
    QTimer* Timer() const { return m_timer; }
    COMMON_ID ElementId() const { return m_id; }

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void setAlarmTxt();

private:
    QTextEdit* m_alarmTxt = nullptr;
    QTimer* m_timer = nullptr;
    COMMON_ID m_id = -1;
};
