#pragma once
// Recording list of the playback right panel: channels with their recordings, the one
// playing marked; activating a recording asks the page to play it.
#include <QDate>
#include <QMap>
#include <QModelIndex>
#include <QWidget>
#include "video_defs.h"

class TreeModel;
class TreeViewEx;

class PlaybackFileView : public QWidget
{
    Q_OBJECT
public:
    explicit PlaybackFileView(QWidget* parent = nullptr);
    ~PlaybackFileView() override;

    void SetDayRecords(CHN_ID chn, QDate date, const QMap<RECORD_SRC_E, RECORD_LIST>& records);
    void SetRecords(const QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& records);
    void GetRecords(QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& out) const;
    void ClearRecords();
    void SetPlayTime(int time);
    void SetPlaySource(int source);

    static QString GetSourceIcon(int source);
    // "yyyy/MM/dd  hh:mm:ss~yyyy/MM/dd  hh:mm:ss" in local time.
    static QString RecordText(const CRecordBean& record);

    TreeViewEx* Tree() const { return m_pTree; }
    TreeModel* Model() const { return m_pModel; }
    int RebuildCount() const { return m_nRebuilds; }

signals:
    void playRecord(CRecordBean*);

private slots:
    void on_pushTreeItemButton(long button, QModelIndex& index);
    void OnTreeDoubleClicked(QModelIndex& index);

private:
    void RefreshTree();
    void Activate(const QModelIndex& index);

    TreeViewEx* m_pTree = nullptr;
    TreeModel* m_pModel = nullptr;
    int m_nPlayTime = -1;
    int m_nPlaySrc = 0;
    QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> m_mapRecords;
    int m_nMarkBegin = -1;
    int m_nMarkEnd = -1;
    CRecordBean m_oCurRecord;
    int m_nRebuilds = 0;
};
