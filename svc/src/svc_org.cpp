// Organisations, devices, channels and favourites: the operations of the service interface.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_org_store.h"
#include "svc_secret.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QSqlQuery>
#include <set>

namespace {

using svc::org::Snapshot;

constexpr int kEventResourceTree = 35;
// The event raised after every change to the favourites.
constexpr int kEventFavourites = 36;
// The logic organisation kind that marks a user folder. AvDelOneChn uses the same value in its
// SQL.
constexpr int kFolderKind = 3;
// The name length limit passed to validName for folders.
constexpr int kMaxFolderName = 42;

// Before login the site reads as empty: list reads answer 0 with nothing, single records
// the not-logged-in code.
bool siteHidden()
{
    return !svc::sessionLoggedIn();
}

// The use value that selects the wall's rule.
constexpr unsigned int kUseWall = 3;

// A channel the user holds no right on is never listed; otherwise the use mask picks.
bool useAllows(unsigned int use, int rights)
{
    // Examples: use 0 or 0xFFFFFFFF lists any channel with non-zero rights. Use 4 lists rights 6
    // but not rights 1. Use 3 is tested before the mask, so rights 2 is refused even though 2 & 3
    // is non-zero.
    if (rights == 0)
        return false;
    // The wall lists only what may be shown live.
    if (use == kUseWall)
        return (rights & 0x1) != 0;
    return use == 0 || use == 0xFFFFFFFFu || (static_cast<unsigned int>(rights) & use) != 0;
}

void appendChannels(const Snapshot& s, const std::vector<CHN_ID>& ids, tagChannelType type, unsigned int use,
                    std::list<CChannelBean>& out)
{
    // Ids that cannot be read, are of another type or are not allowed by use are skipped silently.
    // The others keep the order of ids.
    for (CHN_ID id : ids) {
        CChannelBean c;
        if (!svc::org::readChannel(s, id, c) || c.channelType != type || !useAllows(use, c.rights))
            continue;
        out.push_back(c);
    }
}

bool isFolder(const Snapshot& s, ORG_ID id)
{
    auto it = s.logicOrgs.find(id);
    return it != s.logicOrgs.end() && it->second.kind == kFolderKind;
}

// Changes of the favourites are stored, the snapshot reloaded, then 36 raised.
int favouritesChanged()
{
    // Always returns SVC_OK, so each write operation returns this call's result as its own
    // success.
    svc::org::invalidate();
    svc::raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventFavourites));
    return SVC_OK;
}

// The device's password, decrypted, for a session that may manage devices; empty otherwise.
void fillPassword(CDeviceBean& device)
{
    device.password.clear();
    // Without permission 28, the password stays empty.
    if (!svc::sessionHasPermission(28))
        return;
    QSqlQuery q(svc::Store::db());
    // A missing row, an empty stored value or a failed openSecret each leave the password empty.
    if (!svc::Store::exec(q, QStringLiteral("SELECT password FROM res_devices WHERE id = ?"), {device.deviceId}) || !q.next())
        return;
    const QString sealed = q.value(0).toString();
    QByteArray plain;
    if (!sealed.isEmpty() && svc::openSecret(sealed, plain))
        device.password = plain.toStdString();
}

QString idList(const std::list<long long>& ids)
{
    QStringList parts;
    for (long long id : ids)
        parts << QString::number(id);
    // Log text only: for example, ids 3 and 5 give "[3 5]".
    return QStringLiteral("[") + parts.join(QLatin1Char(' ')) + QStringLiteral("]");
}

} // namespace

// ---- organisations and favourites ------------------------------------------------------

int CServiceManager::OrgGetOrgList(ORG_ID parent, std::list<COrgBean>& orgs)
{
    SVC_ENTER("OrgGetOrgList", parent);
    // The output lists are appended to and never cleared, both here and in the other list reads.
    if (siteHidden())
        return SVC_OK;
    auto s = svc::org::snapshot();
    // Parent 0 asks for the top level and need not exist as an organisation. Any other unknown
    // parent is not found.
    if (parent != 0 && s->orgs.find(parent) == s->orgs.end())
        return SVC_ERR_NOT_FOUND;
    auto it = s->orgChildren.find(parent);
    if (it != s->orgChildren.end())
        for (ORG_ID id : it->second)
            orgs.push_back(s->orgs.at(id));
    return SVC_OK;
}

int CServiceManager::OrgGetDevList(ORG_ID org, std::list<CDeviceBean>& devices)
{
    SVC_ENTER("OrgGetDevList", org);
    if (siteHidden())
        return SVC_OK;
    auto s = svc::org::snapshot();
    // Unlike OrgGetOrgList, 0 has no special meaning here: the organisation must exist.
    if (s->orgs.find(org) == s->orgs.end())
        return SVC_ERR_NOT_FOUND;
    auto it = s->orgDevices.find(org);
    if (it != s->orgDevices.end())
        for (DEV_ID id : it->second)
            devices.push_back(s->devices.at(id));
    return SVC_OK;
}

int CServiceManager::OrgGetRootOrgList(std::list<ORG_ID>& roots)
{
    SVC_ENTER("OrgGetRootOrgList");
    if (siteHidden())
        return SVC_OK;
    auto s = svc::org::snapshot();
    roots.insert(roots.end(), s->roots.begin(), s->roots.end());
    return SVC_OK;
}

int CServiceManager::OrgGetLogicOrgBean(ORG_ID id, COrgBean& org)
{
    SVC_ENTER("OrgGetLogicOrgBean", id);
    // Single-record reads answer the not-logged-in code, while list reads answer SVC_OK with
    // nothing.
    if (siteHidden())
        return SVC_ERR_NOT_LOGGED_IN;
    auto s = svc::org::snapshot();
    auto it = s->logicOrgs.find(id);
    if (it == s->logicOrgs.end())
        return SVC_ERR_NOT_FOUND;
    org = it->second;
    return SVC_OK;
}

int CServiceManager::OrgGetSubOrgList(ORG_ID id, std::list<COrgBean>& orgs, int kind)
{
    SVC_ENTER("OrgGetSubOrgList", id, kind);
    if (siteHidden())
        return SVC_OK;
    auto s = svc::org::snapshot();
    if (s->logicOrgs.find(id) == s->logicOrgs.end())
        return SVC_ERR_NOT_FOUND;
    // The children of a logic organisation come from logicChildren, in the order kept there.
    auto it = s->logicChildren.find(id);
    if (it != s->logicChildren.end())
        for (ORG_ID child : it->second)
            orgs.push_back(s->logicOrgs.at(child));
    return SVC_OK;
}

int CServiceManager::OrgGetOrgBean(long long id, COrgBean& org)
{
    SVC_ENTER("OrgGetOrgBean", id);
    if (siteHidden())
        return SVC_ERR_NOT_LOGGED_IN;
    auto s = svc::org::snapshot();
    // A device (or a channel of one) names its organisation; otherwise id is an organisation.
    ORG_ID orgId = id;
    // The id is tried as a device first, then as a channel through deviceOfChannel. When neither
    // is found, it is looked up as an organisation.
    auto d = s->devices.find(id);
    if (d == s->devices.end())
        d = s->devices.find(svc::org::deviceOfChannel(id));
    if (d != s->devices.end())
        orgId = d->second.orgId;
    auto it = s->orgs.find(orgId);
    if (it == s->orgs.end())
        return SVC_ERR_NOT_FOUND;
    org = it->second;
    return SVC_OK;
}

int CServiceManager::GetCollectRoot(long long& root)
{
    SVC_ENTER("GetCollectRoot");
    if (siteHidden())
        return SVC_ERR_NOT_LOGGED_IN;
    auto s = svc::org::snapshot();
    // A collectRoot of 0 means there is no favourites root, which is reported as not found.
    if (s->collectRoot == 0)
        return SVC_ERR_NOT_FOUND;
    root = s->collectRoot;
    return SVC_OK;
}

int CServiceManager::AddOrgInfo(COrgBean& org)
{
    SVC_ENTER("AddOrgInfo", org.parentId, org.kind, org.name);
    if (const int refused = svc::requireLogin())
        return refused;
    auto s = svc::org::snapshot();
    // Only a folder can be added, and only inside another folder.
    if (org.kind != kFolderKind || !isFolder(*s, org.parentId))
        return SVC_ERR_INVALID_PARAM;
    const QString name = QString::fromStdString(org.name);
    if (!svc::validName(name, kMaxFolderName))
        return SVC_ERR_INVALID_PARAM;
    long long newId = 0;
    // The new id and position are read and the row inserted in one transaction, so the read and
    // the write form one step.
    const bool ok = svc::Store::transaction([&]() {
        QSqlQuery q(svc::Store::db());
        // Non-positive ids are left out of MAX. On an empty table, COALESCE makes both the id and
        // the position 1.
        if (!svc::Store::exec(q, QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1, COALESCE(MAX(pos), 0) + 1 FROM res_logic_orgs "
                                                "WHERE id > 0")) || !q.next())
            return false;
        newId = q.value(0).toLongLong();
        const int pos = q.value(1).toInt();
        return svc::Store::exec(QStringLiteral("INSERT INTO res_logic_orgs (id, parent, kind, name, remark, pos) VALUES (?, ?, ?, ?, ?, ?)"),
                                {newId, org.parentId, kFolderKind, name, QString::fromStdString(org.remark), pos});
    });
    if (!ok)
        return SVC_ERR_SYSTEM;
    // The caller learns the new id only after the insert has succeeded.
    org.id = newId;
    return favouritesChanged();
}

int CServiceManager::ModifyOrgInfo(COrgBean org)
{
    SVC_ENTER("ModifyOrgInfo", org.id, org.name);
    if (const int refused = svc::requireLogin())
        return refused;
    auto s = svc::org::snapshot();
    // Only folders can be renamed. org is taken by value, so the caller's object is not changed.
    if (!isFolder(*s, org.id))
        return SVC_ERR_NOT_FOUND;
    const QString name = QString::fromStdString(org.name);
    if (!svc::validName(name, kMaxFolderName))
        return SVC_ERR_INVALID_PARAM;
    if (!svc::Store::exec(QStringLiteral("UPDATE res_logic_orgs SET name = ?, remark = ? WHERE id = ?"),
                          {name, QString::fromStdString(org.remark), org.id}))
        return SVC_ERR_SYSTEM;
    return favouritesChanged();
}

int CServiceManager::BatchDeleteOrgInfo(std::list<ORG_ID> ids)
{
    SVC_ENTER("BatchDeleteOrgInfo", idList(ids));
    if (const int refused = svc::requireLogin())
        return refused;
    // The whole list is checked before anything is deleted, so one bad id refuses all of them.
    auto s = svc::org::snapshot();
    const std::set<ORG_ID> doomed(ids.begin(), ids.end());
    for (ORG_ID id : ids) {
        // The favourites root itself can never be deleted.
        if (!isFolder(*s, id) || id == s->collectRoot)
            return SVC_ERR_INVALID_PARAM;
        // A folder holding folders that are not deleted with it is refused.
        auto kids = s->logicChildren.find(id);
        // Folder 5 with child folder 7 is refused when asked for alone, but deleted when the list
        // holds both 5 and 7.
        if (kids != s->logicChildren.end())
            for (ORG_ID k : kids->second)
                if (!doomed.count(k))
                    return SVC_ERR_INVALID_PARAM;
    }
    // The channel memberships go before the folder row, and both run in one transaction, so a
    // failure deletes nothing.
    const bool ok = svc::Store::transaction([&]() {
        for (ORG_ID id : ids) {
            if (!svc::Store::exec(QStringLiteral("DELETE FROM res_logic_chns WHERE org = ?"), {id})
                || !svc::Store::exec(QStringLiteral("DELETE FROM res_logic_orgs WHERE id = ?"), {id}))
                return false;
        }
        return true;
    });
    if (!ok)
        return SVC_ERR_SYSTEM;
    return favouritesChanged();
}

int CServiceManager::AvAddChnsByOrg(ORG_ID folder, std::list<long long> channels)
{
    SVC_ENTER("AvAddChnsByOrg", folder, idList(channels));
    if (const int refused = svc::requireLogin())
        return refused;
    auto s = svc::org::snapshot();
    if (!isFolder(*s, folder))
        return SVC_ERR_NOT_FOUND;
    // Every channel must exist before any write happens.
    for (long long id : channels)
        if (s->channels.find(id) == s->channels.end())
            return SVC_ERR_NOT_FOUND;
    const bool ok = svc::Store::transaction([&]() {
        QSqlQuery q(svc::Store::db());
        if (!svc::Store::exec(q, QStringLiteral("SELECT COALESCE(MAX(pos), 0) FROM res_logic_chns WHERE org = ?"), {folder}) || !q.next())
            return false;
        // New channels follow the current highest position. With a highest position of 4, two
        // channels get 5 and 6. A channel already in the folder is ignored, but its position
        // number is still used up.
        int pos = q.value(0).toInt();
        for (long long id : channels)
            if (!svc::Store::exec(QStringLiteral("INSERT OR IGNORE INTO res_logic_chns (org, chn, pos) VALUES (?, ?, ?)"),
                                  {folder, id, ++pos}))
                return false;
        return true;
    });
    if (!ok)
        return SVC_ERR_SYSTEM;
    return favouritesChanged();
}

int CServiceManager::AvDelChnsByOrg(ORG_ID folder, std::list<CHN_ID> channels)
{
    SVC_ENTER("AvDelChnsByOrg", folder, idList(channels));
    if (const int refused = svc::requireLogin())
        return refused;
    auto s = svc::org::snapshot();
    if (!isFolder(*s, folder))
        return SVC_ERR_NOT_FOUND;
    // Channels that are not in the folder are ignored, and channel existence is not checked.
    const bool ok = svc::Store::transaction([&]() {
        for (CHN_ID id : channels)
            if (!svc::Store::exec(QStringLiteral("DELETE FROM res_logic_chns WHERE org = ? AND chn = ?"), {folder, id}))
                return false;
        return true;
    });
    if (!ok)
        return SVC_ERR_SYSTEM;
    return favouritesChanged();
}

int CServiceManager::AvDelOneChn(CHN_ID channel)
{
    SVC_ENTER("AvDelOneChn", channel);
    if (const int refused = svc::requireLogin())
        return refused;
    // Removes the channel from every folder at once. Memberships in logic organisations of other
    // kinds stay.
    if (!svc::Store::exec(QStringLiteral("DELETE FROM res_logic_chns WHERE chn = ? AND org IN "
                                         "(SELECT id FROM res_logic_orgs WHERE kind = 3)"),
                          {channel}))
        return SVC_ERR_SYSTEM;
    return favouritesChanged();
}

// ---- devices and channels --------------------------------------------------------------

namespace {

// A device by id, or the device of a channel or group member id; the password is left empty.
int readDevice(long long id, CDeviceBean& device)
{
    // Shared by both DevGetElement overloads, DevGetElementNoSecret and nothing else in this file.
    // The password is filled only by the callers that go on to fillPassword.
    if (siteHidden())
        return SVC_ERR_NOT_LOGGED_IN;
    auto s = svc::org::snapshot();
    auto it = s->devices.find(id);
    if (it == s->devices.end())
        it = s->devices.find(svc::org::deviceOfChannel(id));
    if (it == s->devices.end())
        return SVC_ERR_NOT_FOUND;
    device = it->second;
    device.password.clear();
    return SVC_OK;
}

} // namespace

int CServiceManager::DevGetElement(long long id, CDeviceBean& device)
{
    SVC_ENTER("DevGetElement", id);
    const int rc = readDevice(id, device);
    // The decrypted password is added only after a successful read, and only for a session allowed
    // to manage devices.
    if (rc == SVC_OK)
        fillPassword(device);
    return rc;
}

int CServiceManager::DevGetElementNoSecret(long long id, CDeviceBean& device)
{
    SVC_ENTER("DevGetElementNoSecret", id);
    return readDevice(id, device);
}

int CServiceManager::DevGetElement(std::string& codeOrSerial, CDeviceBean& device)
{
    SVC_ENTER("DevGetElement", codeOrSerial);
    if (siteHidden())
        return SVC_ERR_NOT_LOGGED_IN;
    // An empty text would match devices whose code or serial is empty, so it is refused up front.
    if (codeOrSerial.empty())
        return SVC_ERR_NOT_FOUND;
    auto s = svc::org::snapshot();
    // A linear scan: the first device whose code or serial matches is returned.
    for (const auto& d : s->devices) {
        if (d.second.deviceCode == codeOrSerial || d.second.serial == codeOrSerial) {
            device = d.second;
            fillPassword(device);
            return SVC_OK;
        }
    }
    return SVC_ERR_NOT_FOUND;
}

int CServiceManager::GetChnInfo(long long id, CChannelBean& channel) const
{
    SVC_ENTER("GetChnInfo", id);
    if (siteHidden())
        return SVC_ERR_NOT_LOGGED_IN;
    auto s = svc::org::snapshot();
    return svc::org::readChannel(*s, id, channel) ? SVC_OK : SVC_ERR_NOT_FOUND;
}

int CServiceManager::DevGetChannelList(long long device, tagChannelType type, unsigned int use,
                                       std::list<CChannelBean>& channels) const
{
    SVC_ENTER("DevGetChannelList", device, type, use);
    if (siteHidden())
        return SVC_OK;
    auto s = svc::org::snapshot();
    auto d = s->devices.find(device);
    if (d == s->devices.end())
        return SVC_ERR_NOT_FOUND;
    // Channels of a camera behind a recorder are listed under the recorder.
    const auto& index = d->second.parentId == -1 ? s->deviceChannels : s->subDeviceChannels;
    auto it = index.find(device);
    if (it != index.end())
        appendChannels(*s, it->second, type, use, channels);
    return SVC_OK;
}

int CServiceManager::DevGetLogicChannelList(long long org, tagChannelType type, unsigned int use,
                                            std::list<CChannelBean>& channels) const
{
    SVC_ENTER("DevGetLogicChannelList", org, type, use);
    if (siteHidden())
        return SVC_OK;
    auto s = svc::org::snapshot();
    // An id that is a plain organisation and not a logic one answers SVC_OK with no channels. An
    // id that is neither is not found.
    if (s->logicOrgs.find(org) == s->logicOrgs.end())
        return s->orgs.find(org) == s->orgs.end() ? SVC_ERR_NOT_FOUND : SVC_OK;
    auto it = s->logicChannels.find(org);
    if (it != s->logicChannels.end())
        appendChannels(*s, it->second, type, use, channels);
    return SVC_OK;
}

// ---- PTZ ---------------------------------------------------------------------------------

int CServiceManager::PtzGetPresetList(CHN_ID channel, std::list<CResourceBean>& presets) const
{
    SVC_ENTER("PtzGetPresetList", channel);
    if (siteHidden())
        return SVC_OK;
    auto s = svc::org::snapshot();
    // The id may name a channel or a device. Either one then reads its presets from the same map.
    if (s->channels.find(channel) == s->channels.end() && s->devices.find(channel) == s->devices.end())
        return SVC_ERR_NOT_FOUND;
    auto it = s->presets.find(channel);
    if (it != s->presets.end())
        presets.insert(presets.end(), it->second.begin(), it->second.end());
    return SVC_OK;
}
