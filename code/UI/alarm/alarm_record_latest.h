#pragma once
// "Latest Alarm" tab of the alarm records page: the acknowledge button and the level filter
// above the latest-alarm table.
#include "svc_rec_alarm.h"
#include <QList>
#include <QWidget>

class ALarmRecordModelEx;
class AlarmLevelCheck;
class AlarmRecordViewEx;
class CustomCheck;
class QPushButton;

class AlarmRecordLatest : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmRecordLatest(QWidget* parent = nullptr);

    // After login: lists emptied, all levels selected, "Acknowledge" as permission 31 allows.
    void ResetLatest();
    void Reset() { ResetLatest(); }

    QPushButton* ConfirmButton() const { return m_pConfirmBtn; }
    CustomCheck* SelectAllCheck() const { return m_pSelectAll; }
    ALarmRecordModelEx* Model() const { return m_pModel; }

signals:
    void ResetCtrlSignal();

private slots:
    void OnSelectLevelAll();
    void OnSelectLevel();

private:
    QPushButton* m_pConfirmBtn = nullptr;
    CustomCheck* m_pSelectAll = nullptr;
    QList<AlarmLevelCheck*> m_levelChecks;
    AlarmRecordViewEx* m_pView = nullptr;
    ALarmRecordModelEx* m_pModel = nullptr;
    QList<CAlarmBean> m_incoming;
};
