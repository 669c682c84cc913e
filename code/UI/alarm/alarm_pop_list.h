#pragma once
// Latest-alarm list of the alarm pop-up: the ten newest alarms, refreshed one second after
// a new one arrives.
#include "CServiceManager.h"
#include <QList>
#include <QMutex>
#include <QWidget>

class ALarmRecordModelEx;
class AlarmRecordViewEx;
class QTimer;

class PopAlarmList : public QWidget, public IObserver<CAlarmBean>
{
    Q_OBJECT
public:
    static constexpr int kMaxAlarms = 10;

    explicit PopAlarmList(QWidget* parent = nullptr);
    ~PopAlarmList() override;

    void ClearAlarms();
    ALarmRecordModelEx* Model() const { return m_pModel; }
    AlarmRecordViewEx* View() const { return m_pTableView; }
    int AlarmCount() const;

    void Update(CAlarmBean* alarm) override;

public slots:
    // Shows the alarms received so far in the table.
    void RefreshTable();

signals:
    void showAlarmRecSig();
    void alarm_arrived();

private:
    AlarmRecordViewEx* m_pTableView = nullptr;
    ALarmRecordModelEx* m_pModel = nullptr;
    QTimer* m_refreshTimer = nullptr;
    mutable QMutex m_mutex;
    QList<CAlarmBean> m_alarms;   // newest first
    int m_count = 0;
};
