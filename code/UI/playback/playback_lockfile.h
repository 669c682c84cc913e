/*
 * Declares the locked-recordings panel, the small struct of widget pointers that BuildForm fills,
 * and the signals through which lock pointers and play requests leave the panel.
 */
#pragma once
// Locked-recordings list of the playback right panel: channels with their locked stretches,
// Unlock and Details.
#include <QDate>
#include <QModelIndex>
#include <QWidget>
#include <map>
#include "video_defs.h"

class QFrame;
class QPushButton;
class TreeModel;
class TreeViewEx;

// Holds only pointers; BuildForm gives each widget a Qt parent, so Qt frees them, not this struct.
struct PlaybackLockFileUi
{
    QFrame* frameLockOperator = nullptr;
    QPushButton* btnUnlock = nullptr;
    QPushButton* btnDetail = nullptr;
    TreeViewEx* oLockView = nullptr;
};

class PlaybackLockFile : public QWidget
{
    Q_OBJECT
public:
    explicit PlaybackLockFile(QWidget* parent = nullptr);
    ~PlaybackLockFile() override;

    void RefreshTree();
    void SetLocks(CHN_ID chn, QDate date, const RECORDLOCK_LIST& locks);
    void GetAllLocks(std::map<CHN_ID, RECORDLOCK_LIST>& out) const;
    void Clear();
    void SelectLock(CPlaybackLockInfo* lock);
    void DeleteLock(CPlaybackLockInfo& lock);
    // Text of a lock row: start and end as "yyyy/MM/dd  hh:mm:ss" joined by "~".
    static QString LockText(const CPlaybackLockInfo& lock);

    // These accessors expose internal objects without passing ownership; the destructor deletes
    // the model.
    const PlaybackLockFileUi* Form() const { return ui; }
    TreeViewEx* Tree() const { return ui->oLockView; }
    TreeModel* Model() const { return m_pModel; }

signals:
    void playRecord(CRecordBean*);
    void show_lock(CPlaybackLockInfo*);
    void unlock_record(CPlaybackLockInfo*);

public slots:
    void OnTreeDoubleClicked(QModelIndex& index);
    void on_pushTreeItemButton(long button, QModelIndex& index);
    void on_btnUnlock_clicked();
    void on_btnDetail_clicked();

private:
    void BuildForm();
    CPlaybackLockInfo* LockOf(const QModelIndex& index) const;
    void PlayLock(const CPlaybackLockInfo& lock);

    PlaybackLockFileUi* ui = nullptr;
    TreeModel* m_pModel = nullptr;
    // Locks keyed by channel id. Tree rows hold addresses of its elements, so each change to it
    // must be followed by RefreshTree.
    std::map<CHN_ID, RECORDLOCK_LIST> m_mapLocks;
};
