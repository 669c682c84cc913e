#pragma once
// Broadcast view of the audio page: the checked audio channels of its tree become the
// broadcast list (at most 128); the broadcast is started, changed and stopped through the
// service and each channel's result shown in its row. Built with the page, never given a tab.
#include <QList>
#include <QWidget>
#include <atomic>
#include <list>
#include "CServiceManager.h"
#include "IObserver.h"

class BroadcastPanel;
class CustomIconBtn;
class IntercomPlayCtrl;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QSplitter;
class QTableWidget;
class QVBoxLayout;

struct BroadcastFormUi
{
    QVBoxLayout* verticalLayout = nullptr;
    QSplitter* splitter = nullptr;
    QWidget* oLeftPanel = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QFrame* oLeftframe = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QPushButton* btnGroup = nullptr;
    QFrame* liveGroupPanel = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    BroadcastPanel* oGroup = nullptr;
    QWidget* oRightPanel_2 = nullptr;
    QVBoxLayout* oRightPanel = nullptr;
    QPushButton* btnList = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    CustomIconBtn* btnDel = nullptr;
    QTableWidget* tableWidget = nullptr;
    IntercomPlayCtrl* oPlayCtrl = nullptr;
};

class BroadcastForm : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    static constexpr int kMaxChannels = 128;

    explicit BroadcastForm(QWidget* parent = nullptr);
    ~BroadcastForm() override;

    // Service thread: broadcast changes and removed channels.
    void Update(CEventBean* event) override;

    void ResetPage();
    void StopBroadcast();
    // GUI thread; the caller keeps owning the state.
    void SetVoiceStatus(CVoiceStateInfo* pBean);

    // A start or close of audio still being processed (told to the operator): true.
    static bool IsVoiceRequestPending();

    const BroadcastFormUi* Form() const { return ui; }
    const QList<qint64>& BroadcastList() const { return m_lstBroadcast; }

signals:
    void report_event();
    void update_broadcast(CHN_ID lChnId);

private slots:
    void checkAll(int col);
    void OnSelChanged();
    void OnModifyList();
    void OnDelChn();
    void OnCtrlBroadcast(bool start);
    void OnSetMute(bool mute);
    void OnSetSilent(bool silent);
    void OnSetMicVol();
    void OnSetMicVolTimer(int volume);
    void OnSetSpeakerVol(int volume);
    void InsertRow(CBatchTaskResult oBroadcastChn);
    void RefreshStatus();
    void OnComboxSelChanged(int index);
    void on_btnDel_clicked();
    void OnReportEvent();
    void OnRefreshBroadcast();
    void OnUpDateBroadCast(CHN_ID lChnId);

private:
    bool ConfirmStopIntercom();
    bool BroadcastRunning() const;
    void RemoveChannels(const QList<qint64>& removed);
    void ScheduleModifyList();
    int RowOfCellWidget(QWidget* cellChild) const;

    BroadcastFormUi* ui = nullptr;
    CVoiceStateInfo m_oVoice;
    bool m_bRefreshPending = false;
    int m_nMicVolReady = 0;
    int m_nMicVolume = 100;
    std::list<tagEventGroup> m_lstGroups;
    QList<qint64> m_lstBroadcast;
    // Whether the kept state shows a running broadcast, for the service thread.
    std::atomic<bool> m_bBroadcastRunning{false};
};
