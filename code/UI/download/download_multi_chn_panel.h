#pragma once
// Channel tree of the multi-channel download window: checkable video channels the user may
// download (use type 4).
#include "playback_video_chn_panel.h"

class MultiDownloadChnPanel : public PlaybackVideoChnPanel
{
    Q_OBJECT
public:
    explicit MultiDownloadChnPanel(QWidget* parent = nullptr);

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    void LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels) override;
};
