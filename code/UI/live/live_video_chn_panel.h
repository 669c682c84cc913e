#pragma once
// Channel tree of the live pages: double clicks ask the live grid to play, right clicks offer
// the stream and renaming, and channels that a live pane plays carry a "playing" mark.
#include <QList>
#include <list>
#include <map>
#include "tree_logic_device_panel.h"
#include <QModelIndex>

class QAction;

class LiveVideoChnPanel : public LogicDevicePanel
{
    Q_OBJECT
public:
    explicit LiveVideoChnPanel(QWidget* parent = nullptr);
    ~LiveVideoChnPanel() override;

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
    bool FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons) override;
    bool SetChannelButtons(const CChannelBean& channel, QList<TreeNodeButton>& buttons, QList<QString>& activeIcons) override;
    bool SetDeviceButtons(const CDeviceBean& device, QList<TreeNodeButton>& buttons, QList<QString>& activeIcons) override;
    bool ShowDeviceNode(bool keepEmpty, int channelCount, int deviceKind) override;
    bool DropEmptyDevice(int descendantCount, int deviceKind, const CDeviceBean& device) override;
    void LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels) override;

    // Process-wide record of the channels the live panes play (pane = its video area's handle).
    static void AddPlayingPane(CHN_ID lChnId, N_HWND pane);
    static void RemovePlayingPane(N_HWND pane);
    static bool IsPlaying(CHN_ID lChnId);
    // Trees of the live pages, refreshed when the record changes.
    static void RegisterLiveTree(LiveVideoChnPanel* tree);
    static void UnregisterLiveTree(LiveVideoChnPanel* tree);

signals:
    void play_stream(CHN_ID lChnId, int lStream);
    void play_group(std::list<CHN_ID>& oChnList);

public slots:
    void onTreeItemDoubleClicked(QModelIndex& index) override;
    void OnShowColFlag(bool bNeed);

protected slots:
    void OnMain();
    void OnSub();
    void OnThird();
    void onTreeItemRightClicked(QVariant value, TREE_NODE_TYPE_E nodeType, QPoint pos) override;
    void OnModifyCamera();
    void OnModifyGroup();

private:
    static void RefreshLiveTrees();

    QAction* m_actMain = nullptr;
    QAction* m_actSub = nullptr;
    QAction* m_actThird = nullptr;
    QAction* m_actModifyCamera = nullptr;
    QAction* m_actModifyGroup = nullptr;
    long long m_menuTarget = -1;
    bool m_bStar = true;
    bool m_bRefresh = true;

    static std::map<CHN_ID, QList<N_HWND>> s_playing;
    static QList<LiveVideoChnPanel*> s_trees;
};
