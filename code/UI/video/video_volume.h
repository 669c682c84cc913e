/*
 * Declares the volume pop-up and its hand-written form. The form only creates and places the
 * widgets; VideoVolume wires them to the audio service.
 */
#pragma once
// Pop-up switching the speaker and microphone of the current audio on and off, with volumes.
#include <QWidget>

class QFrame;
class QPushButton;
class QSlider;

class Ui_VideoVolume
{
public:
    QFrame* frame = nullptr;
    QPushButton* btnSpeaker = nullptr;
    QSlider* sldSpeaker = nullptr;
    QPushButton* btnMic = nullptr;
    QSlider* sldMic = nullptr;
    void setupUi(QWidget* w);
};

class VideoVolume : public QWidget
{
    Q_OBJECT
public:
    VideoVolume(bool speaker, bool mic, QWidget* parent = nullptr);
    ~VideoVolume() override;

    void SetAudioState(bool speakerOn, int speakerVolume, bool micOn, int micVolume);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Allocated in the constructor and deleted in the destructor; its widgets are children of the
    // pop-up.
    Ui_VideoVolume* ui = nullptr;

public slots:
    void on_btnSpeaker_clicked(bool checked);
    void on_btnMic_clicked(bool checked);
    void OnSldSpeakerValueChanged(int);
    void OnSldMicValueChanged(int);

private:
    void RefreshSwitchTips();
};
