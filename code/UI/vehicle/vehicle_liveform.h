#pragma once
// Live plate monitoring: a tree of vehicle recognition cameras, a grid of up to four live panes
// subscribed for vehicle recognition, the newest plate thumbnails, and the watch-list alarms
// with their snapshot, for all cameras or only the subscribed ones.
#include <QList>
#include <QWidget>
#include "CServiceManager.h"
#include "IObserver.h"
#include "common_queued_parcels.h"
#include "video_defs.h"

class LiveVideoManager;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QModelIndex;
class QPushButton;
class QSplitter;
class QVBoxLayout;
class VehicleAlarmRecordEX;
class VehicleAlarmRecordModel;
class VehicleLiveAlarmDetail;
class VehicleLiveChnPanel;
class VehicleLiveSnapDetail;

namespace Ui {
struct VehicleLiveForm
{
    QVBoxLayout* verticalLayout = nullptr;
    QSplitter* splitter = nullptr;
    QFrame* frameleft = nullptr;
    QPushButton* btnGroup = nullptr;
    VehicleLiveChnPanel* oGroup = nullptr;
    QWidget* layoutWidget = nullptr;
    LiveVideoManager* oVideoPlay = nullptr;
    QFrame* frameLayout = nullptr;
    QPushButton* btnLayout01 = nullptr;
    QPushButton* btnLayout04 = nullptr;
    QPushButton* btnCloseAll = nullptr;
    QPushButton* btnSnapAll = nullptr;
    QLabel* label = nullptr;
    QListWidget* listWidget = nullptr;
    QPushButton* btnHideDown = nullptr;
    QFrame* frame_3 = nullptr;
    QFrame* frame = nullptr;
    QFrame* frame_2 = nullptr;
    QLabel* label_2 = nullptr;
    QPushButton* btnviewdetails = nullptr;
    QLabel* widgetPic = nullptr;
    QFrame* framedown = nullptr;
    QFrame* frameRecordListTitle = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_4 = nullptr;
    QComboBox* cbxAlarmFilter = nullptr;
    VehicleAlarmRecordEX* tableViewAlarm = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};
} // namespace Ui

class VehicleLiveForm : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit VehicleLiveForm(QWidget* parent = nullptr);
    ~VehicleLiveForm() override;

    // Empties the alarms and thumbnails and reloads the tree; the panes play on.
    void ResetForm();
    // Ends every vehicle subscription, stops every pane and reloads the tree; the lists stay.
    void StopAll();

    void Update(CEventBean* event) override;

    Ui::VehicleLiveForm* Form() const { return ui; }
    VehicleLiveSnapDetail* SnapDetail() const { return snapDetail; }
    VehicleLiveAlarmDetail* AlarmDetail() const { return alarmDetail; }
    const QList<CVehicleRecordLogInfo>& AllAlarms() const { return allAlarms; }
    const QList<CVehicleRecordLogInfo>& ShownAlarms() const { return shownAlarms; }
    const QList<qint64>& SubscribedChannels() const { return subscribedChannels; }

signals:
    void report_event(CEventBean* event);

private slots:
    void on_btnLayout01_clicked();
    void on_btnLayout04_clicked();
    void on_btnCloseAll_clicked();
    void on_btnSnapAll_clicked();
    void on_btnHideDown_clicked();
    void on_btnviewdetails_clicked();
    void OnPanelPlayChange(VIDEO_PLAY_TYPE_E type, CHN_ID chn, N_HWND hwnd);
    void OnReportEvent(CEventBean* event);
    void OnPassingPicClicked(QListWidgetItem* item);
    void OnSelRowChanged(int row);
    // Record ids are the record's own 32-bit unsigned ids.
    void OnGetAlarmDetials(quint32 ulRecordId);
    void mouseEnterEncView(const QModelIndex& index);
    void OnAlarmFilter();
    void OnPassingPreDetailShow();
    void OnPassingNextDetailShow();
    void OnAlarmPreDetailShow();
    void OnAlarmNextDetailShow();
    void OnDetailsShow();

private:
    void InitStyleNames();
    void ConnectSignals();
    void AddAlarmRecord(const CVehicleRecordLogInfo& record);
    void AddSnapshotItem(const CVehicleRecordLogInfo& record);
    void ShowAlarmPicture(CVehicleRecordLogInfo& record);
    void ShowNoPicture();
    bool IsSubscribed(const CVehicleRecordLogInfo& record) const;
    // Shows the details of the shown alarm at row; false when there is none.
    bool ShowAlarmAt(int row);
    void StepPassing(int step);
    void StepAlarm(int step);

    Ui::VehicleLiveForm* ui = nullptr;
    QList<CVehicleRecordLogInfo> allAlarms;
    QList<CVehicleRecordLogInfo> shownAlarms;
    VehicleAlarmRecordModel* alarmModel = nullptr;
    VehicleLiveSnapDetail* snapDetail = nullptr;
    VehicleLiveAlarmDetail* alarmDetail = nullptr;
    int alarmFilter = 0;
    QList<qint64> subscribedChannels;
    QueuedParcels m_parcels;
};
