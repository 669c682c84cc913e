#pragma once
// Locked-recordings list of the playback right panel: one channel's locks of a day.
#include <QDate>
#include <QModelIndex>
#include <QWidget>
#include <map>
#include "video_defs.h"

class TreeModel;
class TreeViewEx;

class PlaybackLockFile : public QWidget
{
    Q_OBJECT
public:
    explicit PlaybackLockFile(QWidget* parent = nullptr);
    ~PlaybackLockFile() override;

    void SetLocks(CHN_ID chn, QDate date, const RECORDLOCK_LIST& locks);
    void Clear();
    void GetAllLocks(std::map<CHN_ID, RECORDLOCK_LIST>& out) const;

    TreeModel* Model() const { return m_pModel; }

signals:
    void show_lock(CPlaybackLockInfo*);
    void unlock_record(CPlaybackLockInfo*);
    void playRecord(CRecordBean*);

private slots:
    void on_pushTreeItemButton(long button, QModelIndex& index);
    void OnTreeDoubleClicked(QModelIndex& index);

private:
    void RefreshTree();
    CPlaybackLockInfo* LockOf(const QModelIndex& index) const;

    TreeViewEx* m_pTree = nullptr;
    TreeModel* m_pModel = nullptr;
    std::map<CHN_ID, RECORDLOCK_LIST> m_mapLocks;
    CRecordBean m_oRecord;
};
