/*
 * Declares the bar's form and widget. Ui_VideoPlayCtrl only holds the widget pointers that setupUi
 * fills in. VideoPlayCtrl owns that form, keeps the pane handle m_window for camera queries, and
 * hands its popups and refresh timer to other code through the const getters.
 */
#pragma once
// Control bar along a pane's bottom edge: the pane's buttons and the camera information line.
#include <QWidget>
#include "svc_types.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class VideoSpeed;
class VideoVolume;

class Ui_VideoPlayCtrl
{
public:
    QPushButton* btnPlay = nullptr;
    QPushButton* btnSnap = nullptr;
    QPushButton* btnRec = nullptr;
    QPushButton* btnFisheye = nullptr;
    QPushButton* btnPtz = nullptr;
    QPushButton* btnZoom = nullptr;
    QPushButton* btnCut = nullptr;
    QPushButton* btnSound = nullptr;
    QPushButton* btnIntercom = nullptr;
    QPushButton* btnPlayBack = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnAlarmOut = nullptr;
    QPushButton* btnImageEnhance = nullptr;
    QPushButton* btnSpeed = nullptr;
    QLabel* labCamInfo = nullptr;
    void setupUi(QWidget* w);
};

class VideoPlayCtrl : public QWidget
{
    Q_OBJECT
public:
    VideoPlayCtrl(N_HWND window, QWidget* parent = nullptr);
    ~VideoPlayCtrl() override;

    void OnPaneEnter();
    void OnPaneLeave();
    void ShowPlaySpeed(int speed);
    void SetCamInfo(const QString& resolution, const QString& bitRate);

    bool eventFilter(QObject* watched, QEvent* event) override;

    Ui_VideoPlayCtrl* ui = nullptr;
    // Starts true; OnPaneLeave sets it and OnPaneEnter clears it.
    bool bLeaveHidden = true;

    VideoVolume* SoundPopup() const;
    VideoVolume* IntercomPopup() const;
    // The speed popup exists from construction, while the two volume getters create theirs on
    // first call.
    VideoSpeed* SpeedPopup() const { return m_speed; }
    QTimer* CamInfoTimer() const { return m_timer; }

signals:
    void set_sound(bool on);
    void set_intercom(bool on);
    void setPlaySpeed(int speed);

public slots:
    void on_btnSpeed_clicked();
    void OnSoundClicked(bool checked);
    void OnIntercomClicked(bool checked);
    void OnUpdateCamInfo();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void enterEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void HidePopups();
    void PlaceAbove(QWidget* popup, QPushButton* button);

    // Handle of the pane's video window, passed to VideoCameraInfo on each refresh.
    N_HWND m_window = nullptr;
    // mutable so the const SoundPopup and IntercomPopup can create the popups on first use; null
    // until then.
    mutable VideoVolume* m_soundVolume = nullptr;
    mutable VideoVolume* m_intercomVolume = nullptr;
    VideoSpeed* m_speed = nullptr;
    QTimer* m_timer = nullptr;
};
