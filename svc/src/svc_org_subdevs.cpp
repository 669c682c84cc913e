// Camera sub-devices of a recorder.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include <algorithm>
#include <vector>

// Appends the devices whose parentId is owner, excluding owner itself, in ascending deviceId
// order. Before login it returns SVC_OK and leaves the list untouched, and an owner missing from
// the snapshot gives SVC_ERR_NOT_FOUND.
int CServiceManager::GetSubDevList(long long owner, std::list<CDeviceBean>& devices)
{
    SVC_ENTER("GetSubDevList", owner);
    // Before login the site reads as empty.
    if (!svc::sessionLoggedIn())
        return SVC_OK;
    auto s = svc::org::snapshot();
    if (s->devices.find(owner) == s->devices.end())
        return SVC_ERR_NOT_FOUND;
    std::vector<const CDeviceBean*> found;
    for (const auto& d : s->devices)
        if (d.second.parentId == owner && d.first != owner)
            found.push_back(&d.second);
    // Snapshot.devices is an unordered_map, so this sort is what makes the order the same on every
    // call.
    std::sort(found.begin(), found.end(),
              [](const CDeviceBean* a, const CDeviceBean* b) { return a->deviceId < b->deviceId; });
    for (const CDeviceBean* d : found)
        devices.push_back(*d);
    return SVC_OK;
}
