/*
 * Declares the control bar widget and the Ui struct of widget pointers that setupUi fills. The bar
 * keeps its playback type and a borrowed speed table whose entries the speed slider indexes.
 */
#pragma once
// Control bar under the playback grid: layout, close all, snapshot all, synchronous
// playback, frame steps, play/pause, stop, speed, download, full screen and the
// motion-search area controls; which controls show follows the playback type.
#include <QCoreApplication>
#include <QWidget>
#include "video_defs.h"

class PlayCtrlLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;

namespace Ui {
// Holds the widgets that setupUi creates, and Q_DECLARE_TR_FUNCTIONS gives it tr() for their
// texts. The widgets are owned through Qt parents, not by this struct.
struct PlaybackPlayctrl
{
    Q_DECLARE_TR_FUNCTIONS(PlaybackPlayctrl)

public:
    QHBoxLayout* horizontalLayout = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* btnLayout = nullptr;
    QPushButton* btnCloseAll = nullptr;
    QPushButton* btnSnapAll = nullptr;
    QLabel* divider = nullptr;
    QPushButton* btnLock = nullptr;
    QPushButton* btnTag = nullptr;
    QPushButton* btnTagDetail = nullptr;
    QFrame* smart_frame = nullptr;
    QPushButton* btnSmartEdit = nullptr;
    QPushButton* btnSmartAll = nullptr;
    QPushButton* btnSmartClear = nullptr;
    QLabel* label_sensitive = nullptr;
    QPushButton* btnSenMinus = nullptr;
    QSlider* sldSmart = nullptr;
    QPushButton* btnSenPlus = nullptr;
    QLabel* divider_smart = nullptr;
    QPushButton* btnSmartSearch = nullptr;
    QPushButton* btnSync = nullptr;
    QPushButton* btnStepBack = nullptr;
    QLabel* divider_2 = nullptr;
    QPushButton* btnPlay = nullptr;
    QLabel* divider_3 = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnStepForward = nullptr;
    // One-pixel spacer label above sldSpeed.
    QLabel* label = nullptr;
    QSlider* sldSpeed = nullptr;
    QLabel* label_speed = nullptr;
    QPushButton* btnDownload = nullptr;
    QLabel* divider_4 = nullptr;
    QPushButton* btnFull = nullptr;

    void setupUi(QWidget* bar);
};
} // namespace Ui

class PlaybackPlayctrl : public QWidget
{
    Q_OBJECT
public:
    explicit PlaybackPlayctrl(QWidget* parent = nullptr);
    ~PlaybackPlayctrl() override;

    void SetPlaybackType(int type);
    void RefreshCtrlStatus(bool sync, int source, bool noRecord, const CPlayStatusBean& status, bool locking);
    void SetFullScreen(bool full);
    int GetSensitivity() const;
    bool IsMouseInCtrl() const;
    void SetSpeedList(const PLAYBACK_SPEED_E* speeds, const QString* labels, int count);
    void SetSpeed(PLAYBACK_SPEED_E speed);
    int PlaybackType() const { return m_nPlaybackType; }

    // Public, so outside code can reach individual controls directly.
    Ui::PlaybackPlayctrl* ui = nullptr;
    // Layout picker popup, deleted in the destructor.
    PlayCtrlLayout* m_pLayout = nullptr;

signals:
    // Carries the play button's checked state after a click.
    void play_record(bool);
    void changePlaySpeed(PLAYBACK_SPEED_E);
    void sync_play(bool);
    void download_event();
    // true when area editing starts, false when it ends, including after a search.
    void smart_area(bool bFull);
    // true for a whole-picture area, false to clear all areas.
    void clear_all_area(bool bFullScreen);
    // Emitted only with true.
    void samrtrecord_search(bool);
    // Carries the lock button's new checked state.
    void rec_lock(bool);

public slots:
    void OnBtnPlayClicked();
    void OnBtnSyncClicked();
    void OnSpeedChanged(int index);
    void on_btnLayout_clicked();
    void OnBtnDownLoad();
    void OnBtnSmartCusotm(bool on);
    void OnBtnSmartAll();
    void OnBtnSmartClear();
    void OnSamrtRecordSearch();
    void OnBtnLockRecord(bool checked);
    void OnSetBtnLockStatus(bool locking);

private:
    void SetSyncPlay(bool sync);
    void SetSyncBtnStatus(bool sync);
    void SetPlayBtnStatus(bool showPlay);
    void UpdateLockBtnTip();
    void UpdateSmartEditStatus();
    void UpdateSmartAreaBtns();

    // Starts at 0 and selects the branches in SetPlaybackType and RefreshCtrlStatus.
    int m_nPlaybackType = 0;
    // Borrowed, not owned. SetSpeedList sets it, and the slider value indexes it from 0 to
    // m_nSpeedCount - 1, together with the label array m_pSpeedShow.
    const PLAYBACK_SPEED_E* m_pSpeedList = nullptr;
    const QString* m_pSpeedShow = nullptr;
    int m_nSpeedCount = 0;
};
