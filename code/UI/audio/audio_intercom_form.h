#pragma once
// "Two-way Audio" tab of the audio page: the audio channel tree, the video area (the camera's
// live video or the device picture), the status strip and the control bar. The page asks the
// service for a two-way audio and follows the voice states the audio page passes on.
#include <QWidget>
#include <atomic>
#include "CServiceManager.h"

class IntercomDevice;
class IntercomPanel;
class IntercomPlayCtrl;
class IntercomStatus;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QSplitter;
class QVBoxLayout;
class VideoPlay;

struct IntercomFormUi
{
    QVBoxLayout* verticalLayout_3 = nullptr;
    QSplitter* splitter = nullptr;
    QWidget* oLeftPanel = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QFrame* oLeftframe = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QPushButton* btnGroup = nullptr;
    QFrame* liveGroupPanel = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    IntercomPanel* oGroup = nullptr;
    QWidget* oRightPanel = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    IntercomStatus* oStatus = nullptr;
    IntercomPlayCtrl* oPlayCtrl = nullptr;
};

class IntercomForm : public QWidget
{
    Q_OBJECT
public:
    explicit IntercomForm(QWidget* parent = nullptr);
    ~IntercomForm() override;

    // The audio page's tab closes: ends the two-way audio unless the service keeps it open.
    void StopIntercom();
    // After a login: ends any two-way audio and rebuilds the tree.
    void ResetPage();
    // Service thread, before the state is posted: stops the pane's stream where the new state
    // leaves no video to show.
    void OnVoiceStatusDirect(const CVoiceStateInfo* pBean);
    // GUI thread: takes the new state.
    void SetVoiceStatus(const CVoiceStateInfo* pBean);

    const IntercomFormUi* Form() const { return ui; }
    VideoPlay* VideoPane() const { return m_pVideoPlay; }
    IntercomDevice* DevicePicture() const { return m_pDevice; }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void OnSetMute(bool mute);
    void OnSetSilent(bool silent);
    void OnCtrlIntercom(bool on, bool force);
    void OnSetMicVol(int volume);
    void OnSetSpeakerVol(int volume);
    void OnPlayAudio(CHN_ID lChnId);

private:
    void RefreshView();
    void StopSequence();
    bool TalkOpen() const;

    IntercomFormUi* ui = nullptr;
    VideoPlay* m_pVideoPlay = nullptr;
    IntercomDevice* m_pDevice = nullptr;
    CChannelBean m_oChannel;
    std::atomic<bool> m_bDevicePicture{false};
    CVoiceStateInfo m_oVoice;
};
