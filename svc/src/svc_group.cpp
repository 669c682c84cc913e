// Device groups: the logical organisations below the "-1" root. Members are keyed
// group << 32 | device, which every channel operation accepts for the device's own channel.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_oplog.h"
#include "svc_events.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QSet>
#include <QSqlQuery>

namespace svc {
namespace {

// Parent id shared by every group: an organisation counts as a group only when it sits directly
// below this root.
constexpr ORG_ID kGroupRoot = -1;
constexpr int kGroupKind = 2;
constexpr int kEventResourceTree = 35;
constexpr int kErrGroupNameExists = 2033;
constexpr int kMaxGroupName = 63;   // the longest name the group name dialog accepts

// Packs the group into the upper 32 bits and the channel's low 32 bits into the lower half. The
// mask keeps a negative channel from overwriting the group bits. Example: group 3 with channel 17
// gives 3 << 32 | 17 = 12884901905.
long long memberId(ORG_ID group, CHN_ID channel)
{
    return static_cast<long long>((static_cast<unsigned long long>(group) << 32) | (static_cast<unsigned long long>(channel) & 0xFFFFFFFFULL));
}

// True only for an organisation that exists, is a direct child of the root and has the group kind.
// The root itself and nested organisations fail this test.
bool isGroup(const org::Snapshot& s, ORG_ID id)
{
    auto it = s.logicOrgs.find(id);
    return it != s.logicOrgs.end() && it->second.parentId == kGroupRoot && it->second.kind == kGroupKind;
}

// Precondition: id is in logicOrgs, or at() throws, so every caller checks isGroup first. Members
// keep the order of logicChannels, and a channel missing from the channel map is still listed with
// an empty name.
CGroupBean groupOf(const org::Snapshot& s, ORG_ID id)
{
    CGroupBean g;
    g.id = id;
    g.name = s.logicOrgs.at(id).name;
    auto chns = s.logicChannels.find(id);
    if (chns != s.logicChannels.end()) {
        for (CHN_ID c : chns->second) {
            CGroupMember m;
            m.id = memberId(id, c);
            auto ch = s.channels.find(c);
            if (ch != s.channels.end())
                m.name = ch->second.name;
            g.members.push_back(m);
        }
    }
    return g;
}

// The organisation cache is dropped before the event is raised, so the next snapshot reads the
// store's new rows.
void resourcesChanged()
{
    org::invalidate();
    raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventResourceTree));
}

} // namespace
} // namespace svc

using namespace svc;

// Before login this answers OK with an empty result rather than an error, unlike GroupGetElement.
// Groups are appended to the caller's list without clearing it.
int CServiceManager::GroupQueryElement(std::list<CGroupBean>& groups, int kind)
{
    SVC_ENTER("GroupQueryElement", kind);
    if (!sessionLoggedIn())
        return SVC_OK;   // nothing to see before login
    auto s = org::snapshot();
    auto it = s->logicChildren.find(kGroupRoot);
    if (it != s->logicChildren.end())
        for (ORG_ID id : it->second)
            if (isGroup(*s, id))
                groups.push_back(groupOf(*s, id));
    return SVC_OK;
}

// An id that exists but is not a group gives SVC_ERR_NOT_FOUND as well.
int CServiceManager::GroupGetElement(long long id, CGroupBean& group)
{
    SVC_ENTER("GroupGetElement", id);
    if (!sessionLoggedIn())
        return SVC_ERR_NOT_LOGGED_IN;
    auto s = org::snapshot();
    if (!isGroup(*s, id))
        return SVC_ERR_NOT_FOUND;
    group = groupOf(*s, id);
    return SVC_OK;
}

static int groupModifyElement(CGroupBean& group);

// The operation log records every outcome, refusals included, with the name as requested.
int CServiceManager::GroupModifyElement(CGroupBean& group)
{
    SVC_ENTER("GroupModifyElement", group.id, group.name);
    const int result = groupModifyElement(group);
    oplog::write(oplog::TypeConfig, oplog::ModDevice, 7, result, QString(), QString::fromStdString(group.name));
    return result;
}

// Checks run in order: right, name syntax, existence, reserved name, duplicates. The first failure
// is returned.
static int groupModifyElement(CGroupBean& group)
{
    if (const int refused = org::requireDeviceRight())
        return refused;
    const QString name = QString::fromStdString(group.name);
    if (name.trimmed().isEmpty() || !validName(name, kMaxGroupName))
        return SVC_ERR_INVALID_PARAM;
    auto s = org::snapshot();
    if (!isGroup(*s, group.id))
        return SVC_ERR_NOT_FOUND;
    // "Default Group" in any letter case is reserved for group 1, which may still be renamed to
    // it.
    if (group.id != 1 && name.compare(QLatin1String("Default Group"), Qt::CaseInsensitive) == 0)
        return kErrGroupNameExists;
    // Duplicates are matched on the exact, case-sensitive name. Root children that are not groups
    // are ignored.
    for (ORG_ID other : s->logicChildren.at(kGroupRoot))
        if (other != group.id && isGroup(*s, other) && s->logicOrgs.at(other).name == group.name)
            return kErrGroupNameExists;
    if (!Store::exec(QStringLiteral("UPDATE res_logic_orgs SET name = ? WHERE id = ?"), {name, group.id}))
        return SVC_ERR_SYSTEM;
    resourcesChanged();
    return SVC_OK;
}

static int groupAddElement(CGroupBean& group);

int CServiceManager::GroupAddElement(CGroupBean& group)
{
    SVC_ENTER("GroupAddElement", group.name);
    const int result = groupAddElement(group);
    oplog::write(oplog::TypeConfig, oplog::ModDevice, 6, result, QString(), QString::fromStdString(group.name));
    return result;
}

// Shares the rename's name rules, but here the reserved name is refused for every new group.
static int groupAddElement(CGroupBean& group)
{
    if (const int refused = org::requireDeviceRight())
        return refused;
    const QString name = QString::fromStdString(group.name);
    if (name.trimmed().isEmpty() || !validName(name, kMaxGroupName))
        return SVC_ERR_INVALID_PARAM;
    auto s = org::snapshot();
    if (name.compare(QLatin1String("Default Group"), Qt::CaseInsensitive) == 0)
        return kErrGroupNameExists;
    auto kids = s->logicChildren.find(kGroupRoot);
    if (kids != s->logicChildren.end())
        for (ORG_ID other : kids->second)
            if (isGroup(*s, other) && s->logicOrgs.at(other).name == group.name)
                return kErrGroupNameExists;
    long long newId = 0;
    // The id and position are read and the row inserted in one transaction. Example: positive ids
    // 1, 2 and 5 give id 6. A root with no children makes MAX(pos) NULL, so the first group gets
    // pos 1.
    const bool ok = Store::transaction([&]() {
        QSqlQuery q(Store::db());
        if (!Store::exec(q, QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM res_logic_orgs WHERE id > 0")) || !q.next())
            return false;
        newId = q.value(0).toLongLong();
        QSqlQuery p(Store::db());
        if (!Store::exec(p, QStringLiteral("SELECT COALESCE(MAX(pos), 0) + 1 FROM res_logic_orgs WHERE parent = ?"), {kGroupRoot}) || !p.next())
            return false;
        return Store::exec(QStringLiteral("INSERT INTO res_logic_orgs (id, parent, kind, name, pos) VALUES (?, ?, ?, ?, ?)"),
                           {newId, kGroupRoot, kGroupKind, name, p.value(0).toInt()});
    });
    if (!ok)
        return SVC_ERR_SYSTEM;
    // The caller's bean receives the id the store assigned.
    group.id = newId;
    resourcesChanged();
    return SVC_OK;
}

static int groupDelElement(long long id);

int CServiceManager::GroupDelElement(long long id)
{
    SVC_ENTER("GroupDelElement", id);
    // The name is read before the delete, because afterwards the snapshot no longer holds it. It
    // stays empty for an unknown id. The snapshot lives only inside the block.
    QString name;
    {
        auto s = org::snapshot();
        auto it = s->logicOrgs.find(id);
        if (it != s->logicOrgs.end())
            name = QString::fromStdString(it->second.name);
    }
    const int result = groupDelElement(id);
    oplog::write(oplog::TypeConfig, oplog::ModDevice, 8, result, QString(), name);
    return result;
}

static int groupDelElement(long long id)
{
    if (const int refused = org::requireDeviceRight())
        return refused;
    // Checked before existence, so id 1 always gives SVC_ERR_NOT_SUPPORTED.
    if (id == 1)
        return SVC_ERR_NOT_SUPPORTED;   // the default group stays
    auto s = org::snapshot();
    if (!isGroup(*s, id))
        return SVC_ERR_NOT_FOUND;
    // Memberships go first and then the group row. A failure in either rolls back both.
    const bool ok = Store::transaction([&]() {
        return Store::exec(QStringLiteral("DELETE FROM res_logic_chns WHERE org = ?"), {id})
            && Store::exec(QStringLiteral("DELETE FROM res_logic_orgs WHERE id = ?"), {id});
    });
    if (!ok)
        return SVC_ERR_SYSTEM;
    resourcesChanged();
    return SVC_OK;
}

// id is any channel id readChannel accepts, such as a member id. The name uses the group name
// limits, and only video channels may be renamed.
int CServiceManager::GroupSetCamera(long long id, const CDeviceBean& camera)
{
    SVC_ENTER("GroupSetCamera", id, camera.name);
    if (const int refused = org::requireDeviceRight())
        return refused;
    const QString name = QString::fromStdString(camera.name);
    if (name.trimmed().isEmpty() || !validName(name, kMaxGroupName))
        return SVC_ERR_INVALID_PARAM;
    auto s = org::snapshot();
    CChannelBean c;
    if (!org::readChannel(*s, id, c) || c.channelType != CHANNEL_TYPE_VIDEO)
        return SVC_ERR_NOT_FOUND;
    // A camera's own channel carries the camera's id: the camera takes the name too.
    const bool ok = Store::transaction([&]() {
        if (!Store::exec(QStringLiteral("UPDATE res_channels SET name = ? WHERE id = ?"), {name, c.channelId}))
            return false;
        // A device row is renamed only when a device has the same id as the channel.
        if (s->devices.count(c.channelId) != 0)
            return Store::exec(QStringLiteral("UPDATE res_devices SET name = ? WHERE id = ?"), {name, c.channelId});
        return true;
    });
    if (!ok)
        return SVC_ERR_SYSTEM;
    resourcesChanged();
    return SVC_OK;
}

static int groupImportCamera(long long groupId, std::list<CCameraInfo>& cameras);

int CServiceManager::GroupImportCamera(long long groupId, std::list<CCameraInfo>& cameras)
{
    // The codes are joined only for the entry trace. Unlike the group edits, imports write no
    // operation log.
    QStringList codes;
    for (const CCameraInfo& c : cameras)
        codes << QString::fromStdString(c.strCode);
    SVC_ENTER("GroupImportCamera", groupId, codes.join(QLatin1Char(' ')));
    return groupImportCamera(groupId, cameras);
}

// The video channel a camera code names: "QVC<channel>" or the code of a camera-type device.
static CHN_ID channelOfCode(const org::Snapshot& s, const QString& code)
{
    // Example: "QVC12" gives channel 12 when it exists and is video. Non-numeric digits or a
    // missing channel give 0.
    if (code.startsWith(QLatin1String("QVC"))) {
        bool ok = false;
        const CHN_ID id = code.mid(3).toLongLong(&ok);
        auto it = s.channels.find(id);
        return ok && it != s.channels.end() && it->second.channelType == CHANNEL_TYPE_VIDEO ? id : 0;
    }
    // An empty code returns 0 and never matches a device with an empty code.
    if (code.isEmpty())
        return 0;
    // The first device with the code decides and gives its first video channel. If it has none,
    // the result is 0 and later devices with the same code are not tried.
    for (const auto& kv : s.devices) {
        if (QString::fromStdString(kv.second.deviceCode) != code)
            continue;
        auto chns = s.deviceChannels.find(kv.first);
        if (chns == s.deviceChannels.end())
            return 0;
        for (CHN_ID c : chns->second) {
            auto it = s.channels.find(c);
            if (it != s.channels.end() && it->second.channelType == CHANNEL_TYPE_VIDEO)
                return c;
        }
        return 0;
    }
    return 0;
}

static int groupImportCamera(long long groupId, std::list<CCameraInfo>& cameras)
{
    if (const int refused = org::requireDeviceRight())
        return refused;
    auto s = org::snapshot();
    if (!isGroup(*s, groupId))
        return SVC_ERR_NOT_FOUND;
    // Seeded with the current members, so codes already in the group, or repeated in the request,
    // are skipped. Codes naming no channel are skipped without error.
    QSet<long long> present;
    auto chns = s->logicChannels.find(groupId);
    if (chns != s->logicChannels.end())
        for (CHN_ID c : chns->second)
            present.insert(memberId(groupId, c));
    QList<CHN_ID> added;
    for (const CCameraInfo& cam : cameras) {
        const CHN_ID chn = channelOfCode(*s, QString::fromStdString(cam.strCode));
        if (chn == 0 || present.contains(memberId(groupId, chn)))
            continue;
        present.insert(memberId(groupId, chn));
        added << chn;
    }
    // With nothing new, no row is written and no event is raised.
    if (added.isEmpty())
        return SVC_OK;
    const bool ok = Store::transaction([&]() {
        QSqlQuery p(Store::db());
        // Positions continue after the largest. An empty group's NULL becomes 0, so its first
        // import gets pos 1. INSERT OR IGNORE lets a row already in the table pass.
        if (!Store::exec(p, QStringLiteral("SELECT COALESCE(MAX(pos), 0) FROM res_logic_chns WHERE org = ?"), {groupId}) || !p.next())
            return false;
        int pos = p.value(0).toInt();
        for (CHN_ID c : added)
            if (!Store::exec(QStringLiteral("INSERT OR IGNORE INTO res_logic_chns (org, chn, pos) VALUES (?, ?, ?)"), {groupId, c, ++pos}))
                return false;
        return true;
    });
    if (!ok)
        return SVC_ERR_SYSTEM;
    resourcesChanged();
    return SVC_OK;
}

static int groupDeleteCamera(std::list<long long>& memberIds);

int CServiceManager::GroupDeleteCamera(std::list<long long>& memberIds)
{
    QStringList ids;
    for (long long id : memberIds)
        ids << QString::number(id);
    SVC_ENTER("GroupDeleteCamera", ids.join(QLatin1Char(' ')));
    return groupDeleteCamera(memberIds);
}

// The group is not checked for existence. Ids matching no row delete nothing and still count as
// success.
static int groupDeleteCamera(std::list<long long>& memberIds)
{
    if (const int refused = org::requireDeviceRight())
        return refused;
    // An empty list returns before any write or event.
    if (memberIds.empty())
        return SVC_OK;
    // One failed delete rolls back every delete of the call.
    const bool ok = Store::transaction([&]() {
        for (long long id : memberIds) {
            // Reverses memberId: the upper bits give the group and the lower 32 bits the channel.
            // The row is matched on the channel's low 32 bits. Example: 12884901905 deletes the
            // row of org 3 whose chn & 4294967295 equals 17.
            const long long group = static_cast<long long>(static_cast<unsigned long long>(id) >> 32);
            const long long device = static_cast<qint32>(static_cast<quint32>(id & 0xFFFFFFFFLL));
            if (!Store::exec(QStringLiteral("DELETE FROM res_logic_chns WHERE org = ? AND (chn & 4294967295) = ?"),
                             {group, static_cast<long long>(static_cast<quint32>(device))}))
                return false;
        }
        return true;
    });
    if (!ok)
        return SVC_ERR_SYSTEM;
    resourcesChanged();
    return SVC_OK;
}
