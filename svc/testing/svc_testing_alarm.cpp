/*
 * Raises alarms for tests, either queued or stored at once and announced with live links, and
 * reads back their effects. Outbox parses the mail outbox folder's .eml files directly, and
 * SetAlarmSnapshots rewrites an alarm's snapshot rows in the store and reads them back.
 */
#include "svc_testing_alarm.h"
#include "svc_alarm.h"
#include "svc_alarm_mail.h"
#include <QDir>
#include <QFile>
#include "svc_alarm_store.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QSqlQuery>

namespace SvcTesting {

void RaiseAlarm(const CAlarmBean& alarm, const std::list<std::string>& soundTexts)
{
    svc::alarm::queueAlarm(alarm, soundTexts);
}

CAlarmBean RaiseLinkedAlarm(const CAlarmBean& alarm, const std::list<CLinkLiveBean>& links)
{
    // The alarm is stored synchronously with no sound texts, so the linked announcement carries
    // the stored record and not the caller's input.
    const CAlarmBean stored = svc::alarm::raiseAlarm(alarm, {});
    svc::alarm::raiseLinkedLive(stored, links);
    return stored;
}

void RaiseMailTrap(const CAlarmTrapBean& trap)
{
    svc::alarm::raiseMailTrap(trap, trap.deviceId);
}

QList<OutboxLetter> Outbox()
{
    QList<OutboxLetter> out;
    QDir dir(svc::mail::outboxDir());
    // Only .eml files are read, sorted by file name; a file that cannot be opened is skipped.
    const QStringList names = dir.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
    for (const QString& n : names) {
        QFile f(dir.filePath(n));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray all = f.readAll();
        // Header and body split at the first empty line; without one, the whole file counts as
        // header and the body stays empty.
        const int split = all.indexOf("\r\n\r\n");
        OutboxLetter l;
        l.fileName = n;
        l.body = split < 0 ? QByteArray() : all.mid(split + 4);
        // Lines are split on LF and trimmed, which drops the CR; a line without a colon is
        // skipped, only the first colon splits, so "Subject: re: test" gives "re: test", and a
        // repeated key keeps its last value.
        for (const QByteArray& line : all.left(split < 0 ? all.size() : split).split('\n')) {
            const QByteArray t = line.trimmed();
            const int colon = t.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray key = t.left(colon);
            const QString value = QString::fromUtf8(t.mid(colon + 1).trimmed());
            if (key == "From")
                l.from = value;
            else if (key == "To")
                l.to = value;
            else if (key == "Subject")
                l.subject = value;
            else if (key == "Date")
                l.date = value;
            else if (key == "Content-Type")
                l.contentType = value;
        }
        out.append(l);
    }
    return out;
}

void ClearOutbox()
{
    QDir dir(svc::mail::outboxDir());
    for (const QString& n : dir.entryList({QStringLiteral("*.eml")}, QDir::Files))
        dir.remove(n);
}

int DemoAlarmTick()
{
    return svc::alarm::demoTick();
}

int DemoAlarmInterval()
{
    return svc::alarm::demoInterval();
}

int InsertAlarms(int n, unsigned seed)
{
    return svc::alarm::insertGenerated(n, seed);
}

bool SetUserPermission(const QString& userName, int permission, bool held)
{
    return svc::setUserPermission(userName, permission, held);
}

QStringList SetAlarmSnapshots(long long alarmId, int count)
{
    QStringList urls;
    // The flush comes first so that an alarm still waiting in the queue is stored before its
    // snapshot rows are replaced.
    svc::alarm::flushAlarms();
    svc::Store::exec(QStringLiteral("DELETE FROM alarm_snapshots WHERE alarm_id = ?"), {alarmId});
    svc::alarm::addSnapshots(alarmId, count);
    QSqlQuery q(svc::Store::db());
    svc::Store::exec(q, QStringLiteral("SELECT url FROM alarm_snapshots WHERE alarm_id = ? ORDER BY pos"), {alarmId});
    while (q.next())
        urls << q.value(0).toString();
    return urls;
}

void FailSnapshotSave(const QString& url, int code)
{
    svc::alarm::setSnapshotSaveFailure(url.toStdString(), code);
}

} // namespace SvcTesting
