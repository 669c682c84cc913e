/*
 * Loads a device tree whose roots come from the service's root organisation list. Root 1 expands
 * into the organisations listed for 0, added through AddOrgNode; every other root becomes a
 * logical organisation subtree. An empty root list falls back to DevicePanel's own loading. An
 * error from the root list or from root 1's list shows a message and stops loading.
 * AddLogicOrgNode builds each logical organisation recursively: it gathers channels of every kind,
 * drops branches with nothing below, and adds up online and total channel counts on the way up.
 */
#include "tree_logic_device_panel.h"
#include "tree_model.h"

LogicDevicePanel::LogicDevicePanel(QWidget* parent) : DevicePanel(parent)
{
}

void LogicDevicePanel::LoadOrgs()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<ORG_ID> roots;
    int r = svc->OrgGetRootOrgList(roots);
    if (r != 0) {
        ShowErrorMsg(r);
        return;
    }
    if (roots.empty()) {
        DevicePanel::LoadOrgs();
        return;
    }
    for (ORG_ID root : roots) {
        int online = 0;
        int total = 0;
        if (root == 1) {
            std::list<COrgBean> orgs;
            r = svc->OrgGetOrgList(0, orgs);
            if (r != 0) {
                ShowErrorMsg(r);
                return;
            }
            for (const COrgBean& org : orgs)
                AddOrgNode(org, nullptr, online, total);
        } else {
            COrgBean org;
            // A root whose bean cannot be read is skipped without a message.
            if (svc->OrgGetLogicOrgBean(root, org) == 0)
                AddLogicOrgNode(org, nullptr, online, total);
        }
    }
}

void LogicDevicePanel::LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels)
{
    channels.clear();
    // Queries every channel kind from video to ring by numeric value. A kind whose query fails
    // shows its error and is skipped, so the list can be partial.
    for (int kind = CHANNEL_TYPE_VIDEO; kind <= CHANNEL_TYPE_RING; ++kind) {
        std::list<CChannelBean> part;
        const int r = CServiceManager::GetInstance()->DevGetLogicChannelList(org, static_cast<tagChannelType>(kind), 0, part);
        if (r != 0) {
            ShowErrorMsg(r);
            continue;
        }
        channels.insert(channels.end(), part.begin(), part.end());
    }
}

TreeItem* LogicDevicePanel::AddLogicOrgNode(const COrgBean& org, TreeItem* parent, int& online, int& total)
{
    // The counts are reset, so the caller's variables end up holding only this node's subtree
    // totals.
    online = 0;
    total = 0;
    std::list<CChannelBean> channels;
    LoadOrgChannels(org.id, channels);
    std::list<COrgBean> children;
    CServiceManager::GetInstance()->OrgGetSubOrgList(org.id, children, 3);
    // An organisation with neither sub-organisations nor channels gets no node.
    if (children.empty() && channels.empty())
        return nullptr;

    // A stack template that only carries the bean and image; AddItem copies them into a new node
    // that the model owns.
    TreeItem item(nullptr);
    item.bean.value = QVariant(static_cast<qlonglong>(org.id));
    item.bean.text = org.id == -1 ? tr("Group") : QString::fromStdString(org.name);
    // Kinds other than 0 and 2 leave nodeType at TREE_NODE_ANY.
    if (org.kind == 0)
        item.bean.nodeType = TREE_NODE_ORG;
    else if (org.kind == 2)
        item.bean.nodeType = TREE_NODE_DEV_GROUP;
    item.icon = QStringLiteral(":/pic/widget/org_normal.png");
    TreeItem* node = m_pModel->AddItem(item, parent);

    for (COrgBean child : children) {
        if (child.id == 1)
            child.name = tr("Default Group").toStdString();
        int o = 0;
        int t = 0;
        AddLogicOrgNode(child, node, o, t);
        // Child counts roll up, so a parent shows its whole subtree: children at 3/5 and 1/2 plus
        // one online channel of its own give 5/8.
        online += o;
        total += t;
    }
    for (const CChannelBean& channel : channels) {
        AddChannelNode(channel, node);
        ++total;
        if (IsOnlineStatus(channel.status))
            ++online;
    }
    // Every sub-organisation may have returned nothing, leaving the node empty; it is then removed
    // and the caller gets null.
    QList<TreeItem*> below;
    m_pModel->GetAllItems(node, below);
    if (below.isEmpty()) {
        m_pModel->RemoveItem(node, parent);
        return nullptr;
    }
    if (m_bShowCount)
        node->bean.text += QStringLiteral("(%1/%2)").arg(online).arg(total);
    return node;
}
