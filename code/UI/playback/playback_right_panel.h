/*
 * Declares the right panel together with PlaybackRightPanelUi, a plain holder for the widget
 * pointers that BuildForm creates and the slots later show, hide and stretch. The panel re-emits
 * the child views' play, lock and tag requests as its own signals, so the page connects to a
 * single object.
 */
#pragma once
// Right panel of the playback page: recordings, tags, locked recordings and pictures, one
// section shown per playback type.
#include <QWidget>
#include "video_defs.h"

class CustomEdit;
class PlaybackFileView;
class PlaybackLockFile;
class PlaybackPictureView;
class PlaybackTagView;
class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SearchLineEdit;

// The struct owns none of its widgets, since each is parented into the panel. All pointers stay
// null until BuildForm runs.
struct PlaybackRightPanelUi
{
    QFrame* frame = nullptr;
    QVBoxLayout* verticalLayout_7 = nullptr;   // the sections; a folded one does not stretch
    QFrame* frameFileView = nullptr;
    QPushButton* btnRecordFile = nullptr;
    PlaybackFileView* oPlayback_FileView = nullptr;
    QFrame* frameTagView = nullptr;
    QPushButton* btnTagList = nullptr;
    QFrame* frame_tag = nullptr;
    QPushButton* btn_tagModify = nullptr;
    QPushButton* btn_tagDel = nullptr;
    QFrame* frameTagPlay = nullptr;
    QLabel* label_advance = nullptr;
    CustomEdit* lineEdit_Advance = nullptr;
    // An empty label used only as a 6-pixel gap between the two seconds fields.
    QLabel* labelSpace = nullptr;
    QLabel* label_delay = nullptr;
    CustomEdit* lineEdit_Delay = nullptr;
    SearchLineEdit* lineSearchEdit = nullptr;
    PlaybackTagView* tag_listView = nullptr;
    QFrame* frameLockView = nullptr;
    QPushButton* btnLockFile = nullptr;
    PlaybackLockFile* oPlaybackLockFile = nullptr;
    QFrame* framePicView = nullptr;
    QPushButton* btnRecordPic = nullptr;
    PlaybackPictureView* oPlayback_PicView = nullptr;
};

class PlaybackRightPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PlaybackRightPanel(QWidget* parent = nullptr);
    ~PlaybackRightPanel() override;

    void SetPlaybackType(int type);
    void SetTagChecked(bool checked);
    void SetLockChecked(bool checked);
    void SetPlaySource(int source);
    // The last value given to SetPlaybackType, which the constructor sets to 0.
    int PlaybackType() const { return m_nPlaybackType; }
    const PlaybackRightPanelUi* Form() const { return ui; }

    // Aliases of widgets in ui, set in the constructor right after BuildForm.
    PlaybackFileView* m_pFileView = nullptr;
    PlaybackTagView* m_pTagView = nullptr;
    PlaybackLockFile* m_pLockFile = nullptr;
    PlaybackPictureView* m_pPicView = nullptr;

signals:
    void playRecord(CRecordBean*);
    // lAdvanceTime is the Start Before field in seconds.
    void play_tagtime(N_TIME_T tiPlayTime, int lAdvanceTime);
    // The bool is true for a deletion and false for a rename.
    void modify_del_tag(CPlaybackTagInfo&, bool);
    void show_lock(CPlaybackLockInfo*);
    void unlock_record(CPlaybackLockInfo*);

public slots:
    void OnBtnRecFileClicked(bool bChecked);
    void OnBtnRecTagClicked(bool bChecked);
    void OnBtnRecLockClicked(bool bChecked);
    void OnBtnTagModify();
    void OnBtnTagDel();
    void OnPlayRecordTag(N_TIME_T time);
    void OnClearSearch();

private:
    void BuildForm();
    void ShowSection(QFrame* section);

    // Owned by the panel and deleted in its destructor.
    PlaybackRightPanelUi* ui = nullptr;
    QButtonGroup* m_pBtnGroup = nullptr;
    int m_nPlaybackType = 0;
};
