/*
 * Declares a WaitTaskDialog subclass whose form holds a channel area (group panel and favourites
 * panel in a stacked widget), start and end time editors, time, file, tag and lock tabs, speed
 * radios and the download and cancel buttons. Search results are kept per channel in three maps:
 * recordings, tags and locks. The current record source is held in m_nRecordSrc. OnTaskResult is
 * the override through which a finished WaitTaskDialog task hands back its int result and thread.
 */
#pragma once
// "Recording Download": tick up to 16 cameras, search a range of at most a week, and start
// downloads by time, file, tag or lock. Created hidden by the status bar.
#include "wait_taskdialog.h"
#include "CServiceManager.h"
#include <QList>
#include <map>

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class CollectPanel;
class CustomDateTimeEdit;
class CustomTableWdt;
class MultiDownloadChnPanel;
class PanelCtrlBtn;
class PanelCtrlBtnGroup;
class WidgetTitle;

class MultiDownloadWindow : public WaitTaskDialog
{
    Q_OBJECT
public:
    explicit MultiDownloadWindow(QWidget* parent = nullptr);
    ~MultiDownloadWindow() override;

    // The login dialog's favourites signals (hide_collect, hide_chn_col_btn).
    void ConnectLoginSignals(QObject* loginDlg);

    // Plain holder of widget pointers with no logic of its own; every field starts as nullptr, so
    // any field read before it is assigned is null.
    struct Form
    {
        WidgetTitle* title = nullptr;
        QFrame* SearchType = nullptr;
        QPushButton* btnCenterRecord = nullptr;
        QPushButton* btnDeviceRecord = nullptr;
        QFrame* oLeftPanel = nullptr;
        PanelCtrlBtnGroup* channel_collect = nullptr;
        PanelCtrlBtn* btnGroup = nullptr;
        PanelCtrlBtn* btnCollect = nullptr;
        QStackedWidget* stackedWidget = nullptr;
        MultiDownloadChnPanel* oGroupPanel = nullptr;
        CollectPanel* oCollect = nullptr;
        CustomDateTimeEdit* oStartTime = nullptr;
        CustomDateTimeEdit* oEndTime = nullptr;
        QPushButton* btnSearch = nullptr;
        QFrame* oRightPanel = nullptr;
        QTabWidget* tabWidget = nullptr;
        QWidget* tab_time = nullptr;
        QWidget* tab_file = nullptr;
        QWidget* tab_tag = nullptr;
        QWidget* tab_lock = nullptr;
        QLabel* lab_startTime = nullptr;
        QLineEdit* lineEdit_start = nullptr;
        QLabel* lab_endTime = nullptr;
        QLineEdit* lineEdit_end = nullptr;
        QComboBox* cbxChnName = nullptr;
        QComboBox* cbxVideoType = nullptr;
        CustomTableWdt* FileTableWdt = nullptr;
        QComboBox* cbxTagChnName = nullptr;
        CustomTableWdt* TagTableWdt = nullptr;
        QComboBox* cbxLockChnName = nullptr;
        CustomTableWdt* LockTableWdt = nullptr;
        QRadioButton* radio_instant = nullptr;
        QRadioButton* radio_high = nullptr;
        QRadioButton* radio_low = nullptr;
        QLabel* label_diskSpaceCaption = nullptr;
        QLabel* label_diskSpace = nullptr;
        QPushButton* btnDownLoad = nullptr;
        QPushButton* btnCancel = nullptr;
    };
    Form* ui = nullptr;

public slots:
    void on_btnSearch_clicked();
    void on_btnDownLoad_clicked();
    void on_btnCancel_clicked();
    void on_btnCenterRecord_clicked();
    void on_btnDeviceRecord_clicked();
    void OnChnSelChanged();
    void OnNameAndTypeFilter(int index);
    void OnTagChnNameFilter(int index);
    void OnLockChnNameFilter(int index);
    void OnOpenCollectDialog(CHN_ID lChnId);
    void OnHideShowCollectPanel(bool show);

protected:
    void OnTaskResult(int result, TaskThread* thread) override;

private:
    void BuildForm();
    // Fills the caller's list rather than returning one, using the same qint64 element type as
    // m_selChannels.
    void GetSearchChannels(QList<qint64>& channels);
    int CheckSearchTime(N_TIME_T start, N_TIME_T end, qint64 longest);
    void ResetResultView();
    void ShowSearchRange();
    void FillFileTable();
    void FillTagTable();
    void FillLockTable();
    int GetDownloadMode();
    // Each DownloadBy method takes the speed code and hands back a second result through tried,
    // which is passed by reference, besides the int it returns.
    int DownloadByFile(int speed, int& tried);
    int DownloadByTime(int speed, int& tried);
    int DownloadByTag(int speed, int& tried);
    int DownloadByLock(int speed, int& tried);
    void RestoreDownloadSpeed();
    void SaveDownloadSpeed(int speed);
    void UncheckAllRows();
    void SwitchSource(int source);
    bool StartOne(CHN_ID chn, int type, N_TIME_T begin, N_TIME_T end, int speed);
    void ShowMsg(int kind, const QString& text);

    // Holds a RECORD_SRC value and starts on the device source.
    int m_nRecordSrc = RECORD_SRC_DEVICE;
    // Record settings of the same type that RecordCut and RecordDownload load from SYS_CFG_RECORD
    // and whose nDownloadSpeed they read.
    CRecordParam m_recordParam;
    QButtonGroup* m_pSrcGroup = nullptr;
    QList<qint64> m_selChannels;
    // Keyed by channel id; std::map keeps keys sorted, so iteration visits channels in ascending
    // id order, and m_tags and m_locks below behave the same way.
    std::map<CHN_ID, RECORD_LIST> m_records;
    std::map<CHN_ID, RECORDTAG_LIST> m_tags;
    std::map<CHN_ID, RECORDLOCK_LIST> m_locks;
};
