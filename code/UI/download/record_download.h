/*
 * Declares a playback-page dialog, derived from DialogEx, that receives recordings per channel and
 * per recording source, plus tag and lock lists per channel and a playback context, and holds them
 * in members for its tabs to fill their tables from. Its widgets are reachable through the public
 * Form of raw pointers, and its slots answer the cancel, download, add-row, delete-row and
 * type-change actions.
 */
#pragma once
// "Download Recording" of the playback page: downloads chosen recordings by file, time, tag
// or lock at a chosen speed.
#include "dialog_ex.h"
#include "CServiceManager.h"
#include "video_defs.h"
#include <QMap>
#include <map>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class CustomIconBtn;
class CustomTableWdt;

class RecordDownload : public DialogEx
{
    Q_OBJECT
public:
    RecordDownload(const QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& records, const CRecordBean& context,
                   const std::map<CHN_ID, RECORDTAG_LIST>& tags, const std::map<CHN_ID, RECORDLOCK_LIST>& locks,
                   int playbackType, QWidget* parent = nullptr);
    ~RecordDownload() override;

    // Widget pointers stay null until the form is built; each of the four tab buttons has a
    // matching table, all paged in one stacked widget.
    struct Form
    {
        QPushButton* btnByFile = nullptr;
        QPushButton* btnByTime = nullptr;
        QPushButton* btnByTag = nullptr;
        QPushButton* btnByLock = nullptr;
        QStackedWidget* stackedWidget = nullptr;
        CustomTableWdt* FileTableWdt = nullptr;
        CustomTableWdt* TimeTableWdt = nullptr;
        CustomTableWdt* TagTableWdt = nullptr;
        CustomTableWdt* LockTableWdt = nullptr;
        CustomIconBtn* btnAdd = nullptr;
        QRadioButton* radio_instant = nullptr;
        QRadioButton* radio_high = nullptr;
        QRadioButton* radio_low = nullptr;
        QLabel* label_diskSpaceCaption = nullptr;
        QLabel* label_diskSpace = nullptr;
        QPushButton* btnDownload = nullptr;
        QPushButton* btnCancel = nullptr;
    };
    Form* ui = nullptr;

public slots:
    void on_btnCancel_clicked();
    void OnDownBtnClicked();
    void OnAddTimeRow();
    void OnBtnTimeloadItemDel();
    void OnChangeType();

private:
    void BuildForm();
    void SetupTabs();
    void FillFiles();
    void FillTags();
    void FillLocks();
    bool StartOne(CHN_ID chn, int source, int type, qint64 begin, qint64 end, int speed);
    void SaveSpeed(int speed);
    void ShowMsg(int kind, const QString& text);

    // Keyed first by channel, then by recording source; the tag and lock maps below are keyed by
    // channel only.
    QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> m_records;
    CHN_ID m_chnId = 0;
    int m_recordType = 0;
    N_TIME_T m_begin = 0;
    N_TIME_T m_end = 0;
    std::map<CHN_ID, RECORDTAG_LIST> m_tags;
    std::map<CHN_ID, RECORDLOCK_LIST> m_locks;
    int m_playbackType = 0;
    QButtonGroup* m_pTabGroup = nullptr;
    CRecordParam m_recordParam;
};
