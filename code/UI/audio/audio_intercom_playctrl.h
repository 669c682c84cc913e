#pragma once
// Control bar of the audio views: stop of the two-way audio with its speaker and microphone
// switches and volumes, or (broadcast mode) start/stop of the broadcast with its microphone.
#include <QWidget>
#include "svc_rec_pane.h"

class QFrame;
class QHBoxLayout;
class QPushButton;
class QSlider;
class QVBoxLayout;

struct IntercomPlayCtrlUi
{
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* btnSpeakerVol = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QSlider* sldSpeaker = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* btnMicVol = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QSlider* sldMic = nullptr;
    QPushButton* btnSpeaker = nullptr;
    QPushButton* btnMic = nullptr;
};

class IntercomPlayCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit IntercomPlayCtrl(QWidget* parent = nullptr);
    ~IntercomPlayCtrl() override;

    // Shows a voice state: check marks, enabled flags, tool-tips and volumes.
    void SetVoiceState(const CVoiceStateInfo& state);
    const IntercomPlayCtrlUi* Form() const { return ui; }

    // True: two-way audio mode; false: broadcast mode (set once by the owner).
    bool m_bIntercomMode = true;

signals:
    void ctrl_intercom(bool on, bool force);
    void ctrl_broadcast(bool on);
    void set_mute(bool mute);
    void set_silent(bool silent);
    void set_speaker_vol(int volume);
    void set_mic_vol(int volume);

private slots:
    void onMicVolChanged(int value);
    void onSpeakerVolChanged(int value);
    void on_btnSpeakerVol_clicked();
    void on_btnMicVol_clicked();
    void on_btnSpeaker_clicked();
    void on_btnMic_clicked();

private:
    IntercomPlayCtrlUi* ui = nullptr;
};
