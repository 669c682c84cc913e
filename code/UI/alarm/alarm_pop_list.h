#pragma once
// Latest-alarm list of the alarm pop-up: the ten newest alarms, refreshed one second after a
// change; also turns alarm-mail requests (event 9 of group 6) into letters for the mail thread.
#include "common_queued_parcels.h"
#include "CServiceManager.h"
#include <QList>
#include <QWidget>

class ALarmRecordModelEx;
class AlarmRecordViewEx;
class QFrame;
class QGridLayout;
class QModelIndex;
class QTimer;
class QVBoxLayout;
class SendEmailThread;

namespace Ui {
struct PopAlarmList
{
    QGridLayout* gridLayout = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    AlarmRecordViewEx* alarmList = nullptr;

    void setupUi(QWidget* w);
};
} // namespace Ui

class PopAlarmList : public QWidget, public IObserver<CAlarmBean>, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    static constexpr int kMaxAlarms = 10;

    explicit PopAlarmList(QWidget* parent = nullptr);
    ~PopAlarmList() override;

    void Update(CAlarmBean* alarm) override;
    void Update(CEventBean* event) override;

    void ClearAlarms();
    ALarmRecordModelEx* Model() const { return m_pModel; }
    AlarmRecordViewEx* View() const;
    const QList<CAlarmBean>& Alarms() const { return m_listAlarm; }
    SendEmailThread* EmailThread() const { return m_pEmailThread; }
    // Body of the letter for one trap (values escaped for HTML).
    static QString LetterBody(const CAlarmTrapBean& trap, const QString& sourceName);

signals:
    void showAlarmRecSig();
    void alarm_report(CAlarmBean*);
    void event_report(CEventBean*);

public slots:
    void OnAlarmReport(CAlarmBean* alarm);
    void OnEventReport(CEventBean* event);
    void showAlarmRecFromView();
    void onHeaderClicked(int);
    void mouseEnterListView(QModelIndex index);
    void OnRefreshAllDelay();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QueuedParcels m_parcels;
    void RemoveOldestAlarm();

    Ui::PopAlarmList* ui = nullptr;
    QList<CAlarmBean> m_listAlarm;   // newest first
    ALarmRecordModelEx* m_pModel = nullptr;
    QTimer* m_pRefreshTimer = nullptr;
    bool m_bRefreshPending = false;
    SendEmailThread* m_pEmailThread = nullptr;
};
