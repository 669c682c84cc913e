#pragma once
// Checkable audio channel tree of the broadcast view; its sel_changed() reports changes of
// check marks only.
#include "IObserver.h"
#include "audio_voice_queue.h"
#include "tree_logic_device_panel.h"

class BroadcastPanel : public LogicDevicePanel, public IObserver<CVoiceStateInfo>
{
    Q_OBJECT
public:
    explicit BroadcastPanel(QWidget* parent = nullptr);
    ~BroadcastPanel() override;

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
    void LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels) override;
    // Service thread: the voice state is received and dropped on the GUI thread.
    void Update(CVoiceStateInfo* state) override;

signals:
    void voice_status(CVoiceStateInfo* pBean);
    // Shadows DevicePanel::sel_changed: emitted on changes of check marks only.
    void sel_changed();

private slots:
    void OnVoiceStatus(CVoiceStateInfo* pBean);

private:
    VoiceStateQueue m_queue;
};
