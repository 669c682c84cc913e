#pragma once
// Right panel of the playback page: the result lists of the current playback type.
#include <QWidget>
#include "video_defs.h"

class PlaybackPictureView;

class PlaybackRightPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PlaybackRightPanel(QWidget* parent = nullptr);

    void SetPlaybackType(int type);
    int PlaybackType() const { return m_nPlaybackType; }

    PlaybackPictureView* m_pPicView = nullptr;

signals:
    void playRecord(CRecordBean*);
    void play_tagtime(N_TIME_T, int);
    void modify_del_tag(CPlaybackTagInfo&, bool);
    void show_lock(CPlaybackLockInfo*);
    void unlock_record(CPlaybackLockInfo*);

private:
    int m_nPlaybackType = 0;
};
