#pragma once
// Channel tree of the vehicle live page: the live tree limited to vehicle recognition devices,
// without favourite stars, marking the channels that panes of the vehicle live grid play.
#include <QList>
#include <map>
#include "live_video_chn_panel.h"

class VehicleLiveChnPanel : public LiveVideoChnPanel
{
    Q_OBJECT
public:
    explicit VehicleLiveChnPanel(QWidget* parent = nullptr);

    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
    bool FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons) override;
    bool SetChannelButtons(const CChannelBean& channel, QList<TreeNodeButton>& buttons, QList<QString>& activeIcons) override;

    // Panes of the vehicle live grid report what they play (pane = its video area's handle).
    static void AddPlayingPane(CHN_ID chn, void* pane);
    static void RemovePlayingPane(void* pane);
    static const std::map<CHN_ID, QList<N_HWND>>& PlayingPanes() { return playingPanes; }
    // The tree refreshed after every change of the playing panes (null: none); also installs
    // the two calls above for the grid's panes.
    static void SetVehicleTree(VehicleLiveChnPanel* tree);
    static VehicleLiveChnPanel* VehicleTree() { return vehicleTree; }

private:
    static std::map<CHN_ID, QList<N_HWND>> playingPanes;
    static VehicleLiveChnPanel* vehicleTree;
};
