/*
 * Declares the generated-style Ui holder for the latest-alarm page and the widget that drives it.
 * The widget registers with the service manager as an observer of alarm beans and of an integer
 * sound state, and the two Update overloads receive those notifications. Accessors hand out the
 * inner widgets, the model and the displayed list without passing ownership.
 */
#pragma once
// "Latest Alarm" tab of the alarm records page: the 300 newest alarms with a level filter,
// acknowledgement of checked alarms or one by double-click, and the alarm-sound switch.
#include "CServiceManager.h"
#include "common_queued_parcels.h"
#include <QList>
#include <QModelIndex>
#include <QWidget>
#include <atomic>

class ALarmRecordModelEx;
class AlarmLevelCheck;
class AlarmRecordLinkAction;
class AlarmRecordViewEx;
class CustomCheck;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace Ui {
// Holds non-owning pointers that are nullptr until setupUi. The widget creates one in its
// constructor and deletes it in its destructor.
struct AlarmRecordLatest
{
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout_12 = nullptr;
    QPushButton* latestConfirmBTN = nullptr;
    QPushButton* btnAlarmSound = nullptr;
    QLabel* label = nullptr;
    QHBoxLayout* oAlarmLevelLayout = nullptr;
    QWidget* oAlarmLevelSpacer = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    AlarmRecordViewEx* latestTableView = nullptr;
    QFrame* frmDivider = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QPushButton* btnDivider = nullptr;
    QFrame* frmLink = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    ::AlarmRecordLinkAction* oLinkAction = nullptr;

    void setupUi(QWidget* w);
    void retranslateUi(QWidget* w);
};
} // namespace Ui

// Inherits two IObserver specializations, so Update is overloaded once per observed type.
class AlarmRecordLatest : public QWidget, public IObserver<CAlarmBean>, public IObserver<int>
{
    Q_OBJECT
public:
    // Caps m_listIncoming; OnAlarmReport drops the oldest alarm once a prepend goes past this
    // count.
    static constexpr int kMaxAlarms = 300;

    explicit AlarmRecordLatest(QWidget* parent = nullptr);
    ~AlarmRecordLatest() override;

    void Update(CAlarmBean* alarm) override;
    void Update(int* state) override;

    // After login: lists emptied, all levels selected, "Acknowledge" as permission 31 allows.
    void ResetLatest();
    void Reset() { ResetLatest(); }

    QPushButton* ConfirmButton() const;
    QPushButton* SoundButton() const;
    CustomCheck* SelectAllCheck() const { return m_pSelectAll; }
    // QList::value returns nullptr for any level outside 0 to 4 instead of failing.
    AlarmLevelCheck* LevelCheck(int level) const { return m_levelChecks.value(level); }
    ALarmRecordModelEx* Model() const { return m_pModel; }
    AlarmRecordViewEx* View() const;
    // The reference stays valid, but the list's contents are replaced at each refresh or removal.
    const QList<CAlarmBean>& Displayed() const { return m_listDisplayed; }
    bool IsSoundOn() const { return m_bSoundOn; }

signals:
    // Carries a heap copy that OnAlarmReport must delete.
    void alarm_report(CAlarmBean*);
    void alarmSound_changed();
    void ResetCtrlSignal();

public slots:
    void OnRefreshAllDelay();

private slots:
    void OnAlarmReport(CAlarmBean* alarm);
    void latestConfirmBtn_slot();
    void doubleClickedLatest_slot(QModelIndex index);
    void removeData_slot();
    void onLateViewHeaderClicked(int column);
    void OnClickAlarmSound();
    void UpdateAlarmSound();
    void mouseEnterLatestTableView(QModelIndex index);
    void on_btnDivider_clicked();
    void OnSelectLevelAll();
    void OnSelectLevel();

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool Acknowledge(const std::list<long long>& ids);
    void RemoveIds(const QList<long long>& ids);

    Ui::AlarmRecordLatest* ui = nullptr;
    ALarmRecordModelEx* m_pModel = nullptr;
    QList<CAlarmBean> m_listIncoming;    // newest first, at most 300
    // Assigned from m_listIncoming when a refresh or removal resyncs the two lists.
    QList<CAlarmBean> m_listDisplayed;   // what the table shows (shares the incoming list's data)
    std::atomic<bool> m_bSoundOn{true};
    // True while the one-second refresh timer is running, so repeated alarms do not restart it.
    bool m_bRefreshPending = false;
    QTimer* m_pRefreshTimer = nullptr;
    CustomCheck* m_pSelectAll = nullptr;
    // Index equals alarm level, from 0 to 4, in the order the constructor appends them.
    QList<AlarmLevelCheck*> m_levelChecks;
    // Every copy made in Update(CAlarmBean*) passes through Hold, and OnAlarmReport calls Take on
    // it.
    QueuedParcels m_parcels;
};
