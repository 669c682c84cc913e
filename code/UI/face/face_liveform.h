/*
 * The form is a QWidget that also implements IObserver<CEventBean>, so events reach it through
 * Update; a report_event signal and an OnReportEvent slot taking the same CEventBean pointer are
 * declared beside it. Ui::FaceLiveForm holds raw pointers to the page's child widgets, and the
 * form reaches them through ui. Each alarm kind keeps two lists, a full one and a shown one, both
 * readable through const accessors. Stepping through snapshots and alarms goes through the
 * pre/next slots and the private StepSnapDetail and StepAlarm.
 */
#pragma once
// Live face monitoring page: a channel tree of face-capable devices, a grid of up to four live
// panes subscribed for face recognition, the newest snapshots, and the blacklist and whitelist
// alarms with their comparison card (kept in an area that stays hidden).
#include <QList>
#include <QWidget>
#include "CServiceManager.h"
#include "IObserver.h"
#include "common_queued_parcels.h"
#include "video_defs.h"

class FaceBlackAlarmRecordEx;
class FaceBlackAlarmRecordModel;
class FaceLiveChnPanel;
class FaceLiveSnapDetail;
class FacePicShow;
class FaceWhiteAlarmRecordEx;
class FaceWhiteAlarmRecordModel;
class LiveVideoManager;
class QButtonGroup;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QModelIndex;
class QPushButton;
class QSplitter;
class QVBoxLayout;

namespace Ui {
// Every pointer stays null until setupUi(page) creates the widgets, so none of them may be used
// before that call.
struct FaceLiveForm
{
    QVBoxLayout* verticalLayout = nullptr;
    QSplitter* splitter = nullptr;
    QFrame* frameleft = nullptr;
    QPushButton* btnGroup = nullptr;
    FaceLiveChnPanel* oGroup = nullptr;
    QWidget* layoutWidget = nullptr;
    LiveVideoManager* oVideoPlay = nullptr;
    QFrame* frameLayout = nullptr;
    QPushButton* btnLayout01 = nullptr;
    QPushButton* btnLayout04 = nullptr;
    QPushButton* btnCloseAll = nullptr;
    QLabel* label = nullptr;
    QListWidget* listWidget = nullptr;
    QFrame* frameRecord = nullptr;
    QFrame* frameRecordTitle = nullptr;
    QPushButton* btnBAlarmList = nullptr;
    QPushButton* btnWAlarmList = nullptr;
    QComboBox* cbxAlarmFilter = nullptr;
    QFrame* framedown = nullptr;
    FacePicShow* widgetPic = nullptr;
    QFrame* frameRecordList = nullptr;
    QFrame* frameRecordListTitle = nullptr;
    QLabel* label_6 = nullptr;
    // Black and white alarm rows have separate table widgets, matching the separate record models
    // and lists the form keeps.
    FaceBlackAlarmRecordEx* tableViewBlack = nullptr;
    FaceWhiteAlarmRecordEx* tableViewWhite = nullptr;

    void setupUi(QWidget* page);
};
} // namespace Ui

// The form derives from both QWidget and IObserver<CEventBean>, so it can be registered wherever
// CEventBean observers are expected and still be placed in a layout.
class FaceLiveForm : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit FaceLiveForm(QWidget* parent = nullptr);
    ~FaceLiveForm() override;

    // Empties the snapshots and every alarm list and reloads the tree; the video plays on.
    void ResetPage();
    // Ends every face subscription, stops every pane and reloads the tree.
    void ClosePage();

    void AddSnap(const CFaceSnapLogInfo& snap);
    void AddAlarm(const CFaceAlarmLogInfo& alarm);
    void SetAlarmTab(int tab);

    // Update is the observer entry point declared by IObserver; report_event takes the same
    // pointer type, so an event can be passed on as a Qt signal.
    void Update(CEventBean* event) override;

    // Form returns the form's own ui pointer, so callers work on the same widget instances the
    // form uses, not copies.
    Ui::FaceLiveForm* Form() const { return ui; }
    FaceLiveSnapDetail* SnapDetail() const { return m_pSnapDetail; }
    // The full black list as held by the form; ShownBlackAlarms below is a separate list of the
    // same row type.
    const QList<CFaceBalckAlarmInfo>& BlackAlarms() const { return m_oBlackAlarmList; }
    const QList<CFaceWhiteAlarmInfo>& WhiteAlarms() const { return m_oWhiteAlarmList; }
    // The rows currently shown; these can differ from the full lists above.
    const QList<CFaceBalckAlarmInfo>& ShownBlackAlarms() const { return m_oShowBlackList; }
    const QList<CFaceWhiteAlarmInfo>& ShownWhiteAlarms() const { return m_oShowWhiteList; }
    // Channel ids are kept as qint64, the same type FaceLiveHelper::FollowPane fills and
    // KeepChannels filters on.
    const QList<qint64>& SmartChannels() const { return m_oSmartChnList; }

signals:
    void report_event(CEventBean* event);

public slots:
    void OnReportEvent(CEventBean* event);
    void onSnapPicClicked(QListWidgetItem* item);
    void OnSnapItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void OnSnapPreDetailShow();
    void OnSnapNextDetailShow();
    // The arguments match those of FaceLiveHelper::FollowPane: the play type, the channel and the
    // pane handle.
    void OnPanelPlayChange(VIDEO_PLAY_TYPE_E type, CHN_ID chn, N_HWND pane);
    void on_btnLayout01_clicked();
    void on_btnLayout04_clicked();
    void on_btnCloseAll_clicked();

    void OnBalckAlarmRecordClicked();
    void OnWhiteAlarmRecordClicked();
    // The row number the selection moved to in the black table; OnWSelRowChanged does the same for
    // the white table.
    void OnBSelRowChanged(int row);
    void OnWSelRowChanged(int row);
    // Alarm ids are taken whole (64-bit).
    void OnGetAlarmDetial(qint64 alarmId);
    void mouseEnterEncViewB(const QModelIndex& index);
    void mouseEnterEncViewW(const QModelIndex& index);
    void OnAlarmFilter();
    void OnAlarmPreDetailShow();
    void OnAlarmNextDetailShow();

private:
    // step is a signed row offset, for example -1 for the previous snapshot and +1 for the next.
    void StepSnapDetail(int step);
    void RefreshAlarmTable(int tab);
    void InitAlarmArea();
    void InitStyle();
    void InitConnect();
    // As with StepSnapDetail, step is a signed offset through the alarm rows.
    void StepAlarm(int step);

    Ui::FaceLiveForm* ui = nullptr;
    QButtonGroup* m_pTabGroup = nullptr;
    QList<CFaceBalckAlarmInfo> m_oBlackAlarmList;
    QList<CFaceWhiteAlarmInfo> m_oWhiteAlarmList;
    QList<CFaceBalckAlarmInfo> m_oShowBlackList;
    QList<CFaceWhiteAlarmInfo> m_oShowWhiteList;
    FaceBlackAlarmRecordModel* m_pBlackModel = nullptr;
    FaceWhiteAlarmRecordModel* m_pWhiteModel = nullptr;
    FaceLiveSnapDetail* m_pSnapDetail = nullptr;
    // Both start at 0 until set.
    int m_nAlarmType = 0;
    int m_nFilterType = 0;
    QList<qint64> m_oSmartChnList;
    QueuedParcels m_parcels;
};
