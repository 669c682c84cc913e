// Cameras of an organisation, for placing a whole organisation on a map.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include <set>

namespace {

using svc::org::Snapshot;

// Skips ids that do not read as a channel, that are not video channels, or whose rights are zero.
// `seen` spans the whole walk, so a camera reached through both a device and a logical group is
// listed once, at the place it was first reached.
void addChannels(const Snapshot& s, const std::vector<CHN_ID>& ids, std::set<CHN_ID>& seen,
                 std::list<CCameraBean>& out)
{
    for (CHN_ID id : ids) {
        CChannelBean c;
        if (!svc::org::readChannel(s, id, c) || c.channelType != CHANNEL_TYPE_VIDEO || c.rights == 0)
            continue;
        if (!seen.insert(c.channelId).second)
            continue;
        CCameraBean cam;
        cam.id = c.channelId;
        cam.name = c.name;
        out.push_back(cam);
    }
}

// Depth first; `visited` guards against a loop in the stored parents.
void walkOrg(const Snapshot& s, ORG_ID org, std::set<ORG_ID>& visited, std::set<CHN_ID>& seen,
             std::list<CCameraBean>& out)
{
    // A second visit to an org returns at once, so the walk ends even if the stored parent links
    // form a cycle.
    if (!visited.insert(org).second)
        return;
    auto devs = s.orgDevices.find(org);
    if (devs != s.orgDevices.end())
        for (DEV_ID dev : devs->second) {
            auto chans = s.deviceChannels.find(dev);
            if (chans != s.deviceChannels.end())
                addChannels(s, chans->second, seen, out);
        }
    auto logic = s.logicChannels.find(org);
    if (logic != s.logicChannels.end())
        addChannels(s, logic->second, seen, out);
    // Physical children are walked before logical children. An org id found in both maps is walked
    // under each, but `visited` stops the second walk.
    for (const auto* children : {&s.orgChildren, &s.logicChildren}) {
        auto it = children->find(org);
        if (it != children->end())
            for (ORG_ID child : it->second)
                walkOrg(s, child, visited, seen, out);
    }
}

} // namespace

// Only kind 1 is accepted. The org may be a physical or a logical org. Cameras are appended after
// whatever `cameras` already holds.
int CServiceManager::GroupGetCameraList(long long org, std::list<CCameraBean>& cameras, int kind)
{
    SVC_ENTER("GroupGetCameraList", org, kind);
    if (!svc::sessionLoggedIn())
        return SVC_ERR_NOT_LOGGED_IN;
    if (kind != 1)
        return SVC_ERR_INVALID_PARAM;
    // One snapshot serves the whole walk, so every lookup sees the same state.
    auto s = svc::org::snapshot();
    if (s->orgs.find(org) == s->orgs.end() && s->logicOrgs.find(org) == s->logicOrgs.end())
        return SVC_ERR_NOT_FOUND;
    std::set<ORG_ID> visited;
    std::set<CHN_ID> seen;
    walkOrg(*s, org, visited, seen, cameras);
    return SVC_OK;
}
