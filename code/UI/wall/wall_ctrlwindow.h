/*
 * Declares the control bar as a widget whose buttons, speed slider, timeline and patrol list are
 * reached through the Form pointers. User commands leave the bar as signals such as set_layout,
 * pause_play, speed_play and play_record. The private Refresh methods take the screen and the pane
 * whose state the buttons reflect. Speeds move between slider positions and PLAYBACK_SPEED_E
 * values through the two static mappers.
 */
#pragma once
// Window control bar: layouts and commands of the selected wall window, decoding and playback
// of its selected sub-window, and the channel or sequence the sub-window shows.
#include <QWidget>
#include "svc_rec_common.h"
#include "video_defs.h"

class PatrolList;
class PlayBackTimelineForm;
class PlayCtrlLayout;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class WallPane;
class WallScreen;

class WallCtrlWindow : public QWidget
{
    Q_OBJECT
public:
    // Every widget pointer starts null, so code reading the form must allow for a member that was
    // never made.
    struct Form
    {
        PlayBackTimelineForm* oTimeline = nullptr;
        QFrame* frame = nullptr;
        QFrame* frame_2 = nullptr;
        QPushButton* btn1 = nullptr;
        QPushButton* btn4 = nullptr;
        QPushButton* btn9 = nullptr;
        QPushButton* btn16 = nullptr;
        QPushButton* btnLayout = nullptr;
        QPushButton* btnPlay = nullptr;
        QPushButton* btnStop = nullptr;
        QPushButton* btnBottom = nullptr;
        QPushButton* btnLock = nullptr;
        QPushButton* btnFull = nullptr;
        QPushButton* btnLive = nullptr;
        QPushButton* btnPlayback = nullptr;
        QPushButton* btnClose = nullptr;
        QSlider* sldSpeed = nullptr;
        QLabel* label_speed = nullptr;
        PatrolList* oPatrolList = nullptr;
    };

    explicit WallCtrlWindow(QWidget* parent = nullptr);
    ~WallCtrlWindow() override;

    void SetCurPane(WallPane* pane);
    void SetWallCaps(bool showFull, bool showWndOps, int mode);
    void SetPlayTime(N_TIME_T time);

    // Returns m_pForm, which is null until it is set.
    const Form* GetForm() const { return m_pForm; }
    // The layout chooser, made when first opened.
    PlayCtrlLayout* GetLayoutPopup();
    int GetPlayKind() const { return m_nPlayKind; }
    // Slider position of a speed, -1 when the speed has none.
    static int SpeedPosition(int speed);
    // Maps a slider position back to a speed, the reverse of SpeedPosition; OnSpeedChanged
    // receives such positions.
    static PLAYBACK_SPEED_E SpeedAt(int position);

signals:
    void set_layout(VIDEO_LAYOUT_E enLayout);
    void set_bottom();
    void set_lock();
    void pause_play(bool pause);
    void stop_play();
    void live_view();
    void play_back();
    void speed_play(PLAYBACK_SPEED_E speed);
    void close_wnd();
    void maximize();
    void play_record(N_TIME_T time, RECORD_SRC_E source);
    void get_play_time();

private slots:
    void on_btn1_clicked();
    void on_btn4_clicked();
    void on_btn9_clicked();
    void on_btn16_clicked();
    void on_btnLayout_clicked();
    void on_btnPlay_clicked();
    void OnChangeStream(N_LPVOID pane, int stream);
    void OnChangePreset(N_LPVOID pane, CHN_ID channel, int preset);
    void OnDeleteAll(N_LPVOID pane);
    void on_btnBottom_clicked();
    void on_btnLock_clicked();
    void OnSpeedChanged(int position);

private:
    void BuildForm();
    void RefreshWindow(WallScreen* screen);
    void RefreshPlay(WallScreen* screen, WallPane* pane);
    void SetPlaybackState(WallPane* pane);
    void FollowPlayCheck();
    void FollowLockCheck();

    Form* m_pForm = nullptr;
    // Null until GetLayoutPopup first makes the chooser.
    PlayCtrlLayout* m_pLayout = nullptr;
    QList<VIDEO_LAYOUT_E> m_layouts;   // the chooser's layouts, kept until it is made
    // Starts at 1 until SetWallCaps passes a mode.
    int m_nMode = 1;
    // Starts at 0; GetPlayKind reports it.
    int m_nPlayKind = 0;
};
