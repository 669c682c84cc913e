#pragma once
// Camera tree of the playback page: checkable except in motion search, where channels without
// smart playback are left out and a click picks the one channel to search.
#include <QList>
#include <list>
#include "tree_logic_device_panel.h"
#include <QModelIndex>

class PlaybackVideoChnPanel : public LogicDevicePanel
{
    Q_OBJECT
public:
    explicit PlaybackVideoChnPanel(QWidget* parent = nullptr);
    ~PlaybackVideoChnPanel() override;

    void SetPlaybackType(int type);

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
    bool FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons) override;
    bool SetChannelButtons(const CChannelBean& channel, QList<TreeNodeButton>& buttons, QList<QString>& activeIcons) override;
    void LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels) override;

    CHN_ID SelectedSmartChannel() const { return m_lSelChnId; }

    int m_nPlaybackType = 0;
    int m_nSrcType = 2;
    QList<CHN_ID> m_lstBindChn;

signals:
    void select_chn(CHN_ID);

public slots:
    void OnShowColFlag(bool bNeed);

protected slots:
    void onTreeItemLeftClicked(long button, QModelIndex& index) override;

private:
    int ChannelFilter() const { return m_nSrcType == 8 ? 2048 : 6; }

    CHN_ID m_lSelChnId = -1;
    bool m_bShowColBtn = true;
};
