/*
 * Channel tree for multi-channel download. It loads the channel list of a device or an
 * organisation from the service with use type 4. When a load returns an error code, the code's
 * text is shown in a pop-up.
 */
#include "download_multi_chn_panel.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "CServiceManager.h"

namespace {
// Use type passed to both channel list queries.
constexpr unsigned kUseDownload = 4;

void showError(int code)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
}
} // namespace

MultiDownloadChnPanel::MultiDownloadChnPanel(QWidget* parent) : PlaybackVideoChnPanel(parent)
{
    InitTree(true, false, false, false);
}

void MultiDownloadChnPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    // A nonzero return is an error code and is shown as its text.
    if (const int r = CServiceManager::GetInstance()->DevGetChannelList(device, tagChannelType(0), kUseDownload,
                                                                        channels))
        showError(r);
}

void MultiDownloadChnPanel::LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels)
{
    if (const int r = CServiceManager::GetInstance()->DevGetLogicChannelList(org, tagChannelType(0), kUseDownload,
                                                                             channels))
        showError(r);
}
