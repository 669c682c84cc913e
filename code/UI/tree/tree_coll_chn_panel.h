/*
 * Declares the video-channel picker used by AddChannelDialog; m_nUseType (1 until SetUseType) is
 * passed as an unsigned filter to every channel list request.
 */
#pragma once
// Checkable logical tree of video channels only, for picking favourites.
#include "tree_logic_device_panel.h"

class CollChnPanel : public LogicDevicePanel
{
    Q_OBJECT
public:
    explicit CollChnPanel(QWidget* parent = nullptr);

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
    void LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels) override;

    void SetUseType(int useType);
    bool GetCheckedChannels(QList<qint64>& ids, bool treeOrder);
    TreeModel* Model() const { return m_pModel; }

private:
    int m_nUseType = 1;
};
