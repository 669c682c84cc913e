#include "svc_testing_org.h"
#include "svc_events.h"
#include "svc_org_store.h"
#include "svc_store.h"
#include <QSqlQuery>

namespace SvcTesting {
namespace {

void treeChanged()
{
    svc::org::invalidate();
    svc::raiseEvent(EVENT_GROUP_DEVICE, CEventBean(35));
}

} // namespace

void SetDeviceStatus(DEV_ID device, int status)
{
    svc::Store::exec(QStringLiteral("UPDATE res_devices SET status = ? WHERE id = ?"), {status, device});
    svc::Store::exec(QStringLiteral("UPDATE res_channels SET status = ? WHERE dev = ? OR (id & 4294967295) = ?"),
                     {status, device, device});
    svc::org::invalidate();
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

DEV_ID AddDevice(ORG_ID org, int kind, const QString& name, int channels, int category)
{
    QSqlQuery q(svc::Store::db());
    svc::Store::exec(q, QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM res_devices"));
    const DEV_ID id = q.next() ? q.value(0).toLongLong() : 1;
    svc::Store::exec(QStringLiteral("INSERT INTO res_devices (id, parent, org, pos, name, category, kind) VALUES (?, -1, ?, ?, ?, ?, ?)"),
                     {id, org, id, name, category, kind});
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
    svc::Store::exec(QStringLiteral("DELETE FROM res_logic_roots"));
    int pos = 0;
    for (ORG_ID r : roots)
        svc::Store::exec(QStringLiteral("INSERT INTO res_logic_roots (pos, id) VALUES (?, ?)"), {++pos, r});
    treeChanged();
}

void DropFavourites()
{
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

} // namespace SvcTesting
