/*
 * Shapes the simulated network that discovery probes. Hosts are rows of the store's res_network
 * table, written and read here with SQL, while the answer timing is set through svc::org.
 */
#include "svc_testing_discovery.h"
#include "svc_org_devices.h"
#include "svc_secret.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QSqlQuery>

namespace SvcTesting {

void SetDiscoveryImmediate(bool immediate)
{
    svc::org::setDiscoveryImmediate(immediate);
}

void SetDiscoveryHostPowered(const QString& address, bool powered)
{
    // Powered is stored as 1 or 0; when no row has this address, nothing changes.
    svc::Store::exec(QStringLiteral("UPDATE res_network SET powered = ? WHERE address = ?"), {powered ? 1 : 0, address});
}

void AddDiscoveryHost(const QString& address, const QString& model, const QString& devType, int scope, const QString& serial)
{
    const QString sn = serial.isEmpty() ? QStringLiteral("T%1").arg(QString(address).remove(QLatin1Char('.'))) : serial;
    // INSERT OR REPLACE lets a repeated call replace a clashing row instead of failing. Port 80
    // and one channel are fixed, category and kind take one pair of values for devType "PMR" and
    // another for any other type, and the password is the demo password sealed by svc::sealSecret.
    svc::Store::exec(QStringLiteral("INSERT OR REPLACE INTO res_network (address, port, model, version, config_text, serial, category, kind, "
                                    "channels, user_name, password, identity, dev_type, onvif) "
                                    "VALUES (?, 80, ?, 'V1.0', '1 Video Channels', ?, ?, ?, 1, 'admin', ?, ?, ?, ?)"),
                     {address, model, sn, devType == QLatin1String("PMR") ? 1 : 0, devType == QLatin1String("PMR") ? 130 : 2,
                      svc::sealSecret(svc::demoUsersPassword().toUtf8()), QStringLiteral("urn:uuid:t-%1").arg(sn), devType, scope});
}

QString DiscoveryHostAddress(const QString& serial)
{
    QSqlQuery q(svc::Store::db());
    // Returns empty on a failed query or an unknown serial; otherwise the three columns joined by
    // single spaces.
    if (!svc::Store::exec(q, QStringLiteral("SELECT address, mask, gateway FROM res_network WHERE serial = ?"), {serial}) || !q.next())
        return QString();
    return QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
}

} // namespace SvcTesting
