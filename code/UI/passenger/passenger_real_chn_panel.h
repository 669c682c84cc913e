#pragma once
// Channel tree of the real-time counting tab: cameras that count people only; ticks choose what
// is counted, double clicks play, and channels carry counting and playing marks.
#include <QList>
#include <QMap>
#include "live_video_chn_panel.h"

class PassengerRealChnPanel : public LiveVideoChnPanel
{
    Q_OBJECT
public:
    explicit PassengerRealChnPanel(QWidget* parent = nullptr);
    ~PassengerRealChnPanel() override;

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons) override;
    bool SetChannelButtons(const CChannelBean& channel, QList<TreeNodeButton>& buttons, QList<QString>& activeIcons) override;
    bool SetDeviceButtons(const CDeviceBean& device, QList<TreeNodeButton>& buttons, QList<QString>& activeIcons) override;
    bool ShowDeviceNode(bool keepEmpty, int channelCount, int deviceKind) override;
    bool DropEmptyDevice(int descendantCount, int deviceKind, const CDeviceBean& device) override;
    void LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels) override;

    void SetCountingChannels(const QList<CHN_ID>& channels);
    const QList<CHN_ID>& CountingChannels() const { return m_counting; }

    // Panes of the counting grid report what they play (pane = its video area's handle).
    static void AddPlayingPane(CHN_ID lChnId, N_HWND pane);
    static void RemovePlayingPane(N_HWND pane);
    static const QMap<CHN_ID, QList<N_HWND>>& PlayingMap() { return s_playing; }
    // The tree the playing map refreshes; also installs the map's calls for the grid's panes.
    static void RegisterTree(PassengerRealChnPanel* tree);

private:
    QList<CHN_ID> m_counting;

    static QMap<CHN_ID, QList<N_HWND>> s_playing;
    static PassengerRealChnPanel* s_tree;
};
