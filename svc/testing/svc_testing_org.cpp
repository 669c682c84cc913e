/*
 * Test hooks that change the organisation tree by writing res_devices, res_channels and the
 * logical-org tables directly. Tree writers then call svc::org::invalidate and raise device-group
 * events so listeners reload. DropFavourites raises 36 instead of 35, and AddDevices raises 34 for
 * each new device before a single 35. The remaining functions forward overrides to the library or
 * read stored values back.
 */
#include "svc_org_status.h"
#include "svc_testing_org.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_org_devices.h"
#include "svc_secret.h"
#include "svc_org_store.h"
#include "svc_store.h"
#include <QSqlQuery>

namespace SvcTesting {
namespace {

// Shared tail of tree changes. Invalidation comes before event 35, so a reload triggered by the
// event sees the new rows.
void treeChanged()
{
    svc::org::invalidate();
    svc::raiseEvent(EVENT_GROUP_DEVICE, CEventBean(35));
}

} // namespace

void SetDeviceStatus(DEV_ID device, int status)
{
    svc::Store::exec(QStringLiteral("UPDATE res_devices SET status = ? WHERE id = ?"), {status, device});
    // A channel matches when its dev is the device or when the low 32 bits of its id equal the
    // device id. For example, device 5 matches channel 5 and any id whose lower 32 bits are 5.
    svc::Store::exec(QStringLiteral("UPDATE res_channels SET status = ? WHERE dev = ? OR (id & 4294967295) = ?"),
                     {status, device, device});
    svc::org::invalidate();
    // A per-device event carrying the id and status comes first; treeChanged then invalidates
    // again and raises 35.
    svc::raiseEvent(EVENT_GROUP_DEVICE, CEventBean(0, device, status));
    treeChanged();
}

void SetChannelStatus(CHN_ID channel, int status)
{
    svc::Store::exec(QStringLiteral("UPDATE res_channels SET status = ? WHERE id = ?"), {status, channel});
    treeChanged();
}

void SetChannelRights(CHN_ID channel, int rights)
{
    svc::org::setRightsOverride(channel, rights);
    treeChanged();
}

void SetAllChannelRights(int rights)
{
    svc::org::setAllRightsOverride(rights);
    treeChanged();
}

void SetChannelName(CHN_ID channel, const QString& name)
{
    svc::Store::exec(QStringLiteral("UPDATE res_channels SET name = ? WHERE id = ?"), {name, channel});
    treeChanged();
}

void SetChannelPlaybackFlags(CHN_ID channel, int smartPlayback, int frameStep)
{
    svc::Store::exec(QStringLiteral("UPDATE res_channels SET smart_playback = ?, frame_step = ? WHERE id = ?"),
                     {smartPlayback, frameStep, channel});
    treeChanged();
}

DEV_ID AddDevice(ORG_ID org, int kind, const QString& name, int channels, int category)
{
    QSqlQuery q(svc::Store::db());
    // Next id is one past the largest. COALESCE gives 1 on an empty table, and a failed query also
    // falls back to 1.
    svc::Store::exec(q, QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM res_devices"));
    const DEV_ID id = q.next() ? q.value(0).toLongLong() : 1;
    svc::Store::exec(QStringLiteral("INSERT INTO res_devices (id, parent, org, pos, name, category, kind) VALUES (?, -1, ?, ?, ?, ?, ?)"),
                     {id, org, id, name, category, kind});
    // The first channel reuses the device id, and channel k >= 1 takes furtherChannelId(id, k).
    // Positions run 1..n with names "<name> 1", "<name> 2", and so on, so 0 channels inserts none.
    for (int k = 0; k < channels; ++k) {
        const CHN_ID chn = k == 0 ? id : svc::org::furtherChannelId(id, k);
        svc::Store::exec(QStringLiteral("INSERT INTO res_channels (id, dev, type, pos, name) VALUES (?, ?, 0, ?, ?)"),
                         {chn, id, k + 1, QStringLiteral("%1 %2").arg(name, QString::number(k + 1))});
    }
    treeChanged();
    return id;
}

void AddLogicOrg(ORG_ID id, ORG_ID parent, int kind, const QString& name, const QList<CHN_ID>& channels)
{
    svc::Store::exec(QStringLiteral("INSERT INTO res_logic_orgs (id, parent, kind, name, pos) VALUES (?, ?, ?, ?, ?)"),
                     {id, parent, kind, name, 100});
    int pos = 0;
    for (CHN_ID c : channels)
        svc::Store::exec(QStringLiteral("INSERT OR IGNORE INTO res_logic_chns (org, chn, pos) VALUES (?, ?, ?)"), {id, c, ++pos});
    treeChanged();
}

void SetRootOrgs(const QList<ORG_ID>& roots)
{
    // Deleting first makes this a replacement, not a merge; an empty list leaves no roots.
    svc::Store::exec(QStringLiteral("DELETE FROM res_logic_roots"));
    int pos = 0;
    for (ORG_ID r : roots)
        svc::Store::exec(QStringLiteral("INSERT INTO res_logic_roots (pos, id) VALUES (?, ?)"), {++pos, r});
    treeChanged();
}

void DropFavourites()
{
    // Links go first because the subquery finds their orgs by kind 3; after the orgs are deleted,
    // it would match nothing.
    svc::Store::exec(QStringLiteral("DELETE FROM res_logic_chns WHERE org IN (SELECT id FROM res_logic_orgs WHERE kind = 3)"));
    svc::Store::exec(QStringLiteral("DELETE FROM res_logic_orgs WHERE kind = 3"));
    svc::org::invalidate();
    svc::raiseEvent(EVENT_GROUP_DEVICE, CEventBean(36));
}

QList<CHN_ID> FolderChannels(ORG_ID folder)
{
    QList<CHN_ID> out;
    QSqlQuery q(svc::Store::db());
    if (svc::Store::exec(q, QStringLiteral("SELECT chn FROM res_logic_chns WHERE org = ? ORDER BY pos"), {folder}))
        while (q.next())
            out << q.value(0).toLongLong();
    return out;
}

CHN_ID FurtherChannel(DEV_ID device, int k)
{
    return svc::org::furtherChannelId(device, k);
}

// ---- device management ------------------------------------------------------------------

QList<DEV_ID> AddDevices(int count, int category, int kind)
{
    QList<DEV_ID> ids;
    svc::Store::transaction([&]() {
        QSqlQuery q(svc::Store::db());
        svc::Store::exec(q, QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM res_devices"));
        DEV_ID id = q.next() ? q.value(0).toLongLong() : 1;
        // Ids are consecutive, starting one past the current maximum.
        for (int i = 0; i < count; ++i, ++id) {
            const QString name = QStringLiteral("Test Device %1").arg(id);
            // The address comes from the id's low three bytes: id 258 gives 10.0.1.2.
            svc::Store::exec(QStringLiteral("INSERT INTO res_devices (id, parent, org, pos, name, address, port, category, kind, user_name) "
                                            "VALUES (?, -1, 1, ?, ?, ?, 80, ?, ?, 'admin')"),
                             {id, id, name, QStringLiteral("10.%1.%2.%3").arg((id >> 16) & 255).arg((id >> 8) & 255).arg(id & 255),
                              category, kind});
            // Category 1 devices get a type 1 channel with id furtherChannelId(id, 1); all others
            // get a type 0 channel whose id is the device id.
            const bool decoder = category == 1;
            svc::Store::exec(QStringLiteral("INSERT INTO res_channels (id, dev, type, pos, name) VALUES (?, ?, ?, 1, ?)"),
                             {decoder ? svc::org::furtherChannelId(id, 1) : id, id, decoder ? 1 : 0, name});
            ids << id;
        }
        return true;
    });
    // Invalidation and events wait until after the transaction; each 34 carries the id and status
    // 0.
    svc::org::invalidate();
    for (DEV_ID id : ids)
        svc::raiseEvent(EVENT_GROUP_DEVICE, CEventBean(34, id, 0));
    svc::raiseEvent(EVENT_GROUP_DEVICE, CEventBean(35));
    return ids;
}

void AddNetworkHost(const QString& address, const QString& user, const QString& password, int category, int kind, int channels)
{
    // The password is stored through svc::sealSecret. Port and model are fixed, and a key conflict
    // replaces the earlier host.
    svc::Store::exec(QStringLiteral("INSERT OR REPLACE INTO res_network (address, port, model, category, kind, channels, user_name, password) "
                                    "VALUES (?, 80, 'QV-TEST', ?, ?, ?, ?, ?)"),
                     {address, category, kind, channels, user, svc::sealSecret(password.toUtf8())});
}

void SetCustomizedInfo(const CCustomizedInfo* info)
{
    svc::setCustomizedOverride(info);
}

void FailFor(const QString& op, const QString& firstArg, int code)
{
    svc::Faults::failFor(op, firstArg, code);
}

QList<QUrl> OpenedUrls()
{
    return svc::org::openedUrls();
}

void SetRebootDelayMs(int ms)
{
    svc::org::setRebootDelayMs(ms);
}

void SetChannelLimit(int channels)
{
    svc::org::setChannelLimit(channels);
}

QString StoredDevicePassword(DEV_ID device)
{
    QSqlQuery q(svc::Store::db());
    // Empty string when the query fails or no device has the id.
    if (!svc::Store::exec(q, QStringLiteral("SELECT password FROM res_devices WHERE id = ?"), {device}) || !q.next())
        return QString();
    return q.value(0).toString();
}

void SetDeviceDisks(DEV_ID device, const CDiskListInfo* disks)
{
    svc::org::setDiskStatus(device, disks);
}

void SetRecordingState(const QString& code, int state)
{
    svc::org::setRecordingState(code.toStdString(), state);
}

QString CameraCode(CHN_ID channel)
{
    // Pure formatting with no lookup: channel 42 gives "QVC42".
    return QStringLiteral("QVC%1").arg(channel);
}

} // namespace SvcTesting
