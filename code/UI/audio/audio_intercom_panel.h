#pragma once
// Audio channel tree of the intercom page: audio channels only, the channel of the running
// two-way audio marked, a double-click on an online audio channel asks to talk to it.
#include "IObserver.h"
#include "audio_voice_queue.h"
#include "tree_logic_device_panel.h"
#include <QModelIndex>

class IntercomPanel : public LogicDevicePanel, public IObserver<CVoiceStateInfo>
{
    Q_OBJECT
public:
    explicit IntercomPanel(QWidget* parent = nullptr);
    ~IntercomPanel() override;

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
    bool FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons) override;
    void LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels) override;
    // Service thread: passes a copy of every voice state to the GUI thread.
    void Update(CVoiceStateInfo* state) override;

    CHN_ID MarkedChannel() const { return m_lMarkedChn; }

signals:
    void voice_status(CVoiceStateInfo* pBean);
    void play_audio(CHN_ID lChnId);

protected slots:
    void onTreeItemDoubleClicked(QModelIndex& index) override;

private slots:
    void OnVoiceStatus(CVoiceStateInfo* pBean);

private:
    CHN_ID m_lMarkedChn = -1;
    VoiceStateQueue m_queue;
};
