#pragma once
// Channel tree of the face live page: the live tree limited to face-capable devices, without
// favourite stars, marking the channels that panes of the face live grid play.
#include <QList>
#include <QMap>
#include "live_video_chn_panel.h"

class FaceLiveChnPanel : public LiveVideoChnPanel
{
    Q_OBJECT
public:
    explicit FaceLiveChnPanel(QWidget* parent = nullptr);
    ~FaceLiveChnPanel() override;

    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
    bool FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons) override;
    bool SetChannelButtons(const CChannelBean& channel, QList<TreeNodeButton>& buttons, QList<QString>& activeIcons) override;

    // Panes of the face live grid report what they play (pane = its video area's handle).
    static void AddPlayingPane(CHN_ID chn, void* pane);
    static void RemovePlayingPane(void* pane);
    static const QMap<CHN_ID, QList<WId>>& PlayingMap() { return s_oPlayingMap; }
    // The tree the playing map refreshes; also installs the map's calls for the grid's panes.
    static void SetFacePanel(FaceLiveChnPanel* tree);

private:
    static QMap<CHN_ID, QList<WId>> s_oPlayingMap;
    static FaceLiveChnPanel* s_pFacePanel;
};
