/*
 * Exposes the service library's internals to tests as plain free functions, each forwarding to a
 * svc module, the fault injector, the call journal, the recent system-log lines or the store's SQL
 * database. Reset chains many modules and drains queued work and events before clearing state, so
 * nothing pending lands after the reset. Journal and log reads copy the recorded entries into the
 * Call and LogEntry structs, and the operation-log reads run their own queries on the oplog table.
 */
#include "svc_testing.h"
#include "svc_config.h"
#include "svc_voice.h"
#include "svc_alarm.h"
#include "svc_alarm_link.h"
#include "svc_alarm_store.h"
#include "svc_org_status.h"
#include "svc_core.h"
#include "svc_devcfg.h"
#include "svc_download.h"
#include "svc_events.h"
#include "svc_face.h"
#include "svc_liverec.h"
#include "svc_vehicle_live.h"
#include "svc_oplog.h"
#include "svc_org_devices.h"
#include "svc_org_store.h"
#include "svc_passenger.h"
#include "svc_ptz.h"
#include "svc_recplan.h"
#include "svc_secret.h"
#include "svc_session.h"
#include "svc_store.h"
#include "svc_syslog.h"
#include <QSqlQuery>

namespace SvcTesting {

int Start()
{
    return CServiceManager::GetInstance()->StartupService();
}

void Reset()
{
    // Queued alarms are written and recording-plan jobs finished before anything is cleared, so
    // their writes cannot arrive in the emptied state.
    svc::alarm::flushAlarms();
    svc::recplan::waitJobs();
    svc::org::resetDiscovery();
    // Waits for the event thread here and again after the log-event flush, so events queued by the
    // steps before each wait are delivered before the state they refer to is reset.
    svc::EventThread::waitIdle();
    svc::org::clearRightsOverrides();
    svc::org::clearDecodeFormats();
    svc::org::captureOpenedUrls();
    svc::org::resetDeviceControl();
    svc::oplog::flushEvent();
    svc::EventThread::waitIdle();
    svc::alarmlink::clearTestState();
    svc::face::resetLive();
    svc::vehicle::resetLiveGenerator();
    svc::liverec::stopAll();
    svc::reseed();
    svc::devcfg::reset();
    svc::oplog::reset();
    svc::ptz::reset();
    svc::voice::reset();
    svc::download::reset();
    svc::passenger::reset();
    svc::alarm::resetSnapshotControl();
    svc::org::resetStatusControl();
    svc::setFixedCpuLoad(-1);
    svc::config::resetTestState();
    // Faults, journal and recent log lines are cleared last, so entries produced by the reset
    // steps themselves are dropped too.
    svc::Faults::clear();
    svc::Journal::clear();
    svc::SysLogger::clearRecent();
}

void FailNext(const QString& op, int code, int count)
{
    svc::Faults::failNext(op, code, count);
}

void FailNth(const QString& op, int n, int code)
{
    svc::Faults::failNth(op, n, code);
}

void DelayNext(const QString& op, int ms, int count)
{
    svc::Faults::delayNext(op, ms, count);
}

void ClearFaults()
{
    svc::Faults::clear();
}

void Raise(int group, const CEventBean& ev)
{
    svc::raiseEvent(group, ev);
}

void WaitEvents()
{
    svc::alarm::flushAlarms();   // queued alarms are reported first
    // Storing the flushed alarms raises events, so the idle wait has to come after the flush to
    // cover them.
    svc::EventThread::waitIdle();
}

QVector<Call> Journal()
{
    QVector<Call> out;
    for (const svc::JournalEntry& e : svc::Journal::entries())
        out.append(Call{e.op, e.args, e.threadId, e.guiThread, e.ms});
    return out;
}

QStringList JournalOps()
{
    QStringList out;
    for (const svc::JournalEntry& e : svc::Journal::entries())
        out << e.op;
    return out;
}

int CountCalls(const QString& op)
{
    int n = 0;
    for (const svc::JournalEntry& e : svc::Journal::entries())
        n += e.op == op ? 1 : 0;
    return n;
}

void ClearJournal()
{
    svc::Journal::clear();
}

QVector<LogEntry> LogLines()
{
    QVector<LogEntry> out;
    for (const svc::LogLine& l : svc::SysLogger::recent())
        out.append(LogEntry{l.level, l.file, l.line, l.text});
    return out;
}

bool HasLog(const QString& text, int level)
{
    // The text must match exactly, not as a substring; a negative level, the default -1, matches
    // any level.
    for (const svc::LogLine& l : svc::SysLogger::recent())
        if (l.text == text && (level < 0 || l.level == level))
            return true;
    return false;
}

void ClearLog()
{
    svc::SysLogger::clearRecent();
}

QString StorePath()
{
    return svc::Store::filePath();
}

void SetCheckpointInterval(int ms)
{
    svc::Store::setCheckpointInterval(ms);
}

QByteArray UserHash(const QString& name)
{
    CUserBean user;
    QByteArray hash;
    // The user record is read only to reach the hash and is then dropped; an unknown name gives an
    // empty array.
    return svc::readStoredUser(name, user, &hash) ? hash : QByteArray();
}

bool StoredUser(const QString& name, CUserBean& user)
{
    return svc::readStoredUser(name, user);
}

int LoginAs(const QString& user)
{
    // Uses a fixed loopback address and port 9000, and returns the session call's result
    // unchanged.
    return svc::sessionLoginTrusted("127.0.0.1", 9000, user);
}

void SetFastPasswordHash(bool fast)
{
    svc::setFastPasswordHash(fast);
}

void SetLoginClock(std::function<qint64()> clock)
{
    svc::setLoginClock(std::move(clock));
}

void SetLoginSleeper(std::function<void(int)> sleeper)
{
    svc::setLoginSleeper(std::move(sleeper));
}

bool InsertLogRecords(int count, int days, const QString& user)
{
    return svc::oplog::insertRecords(count, days, user);
}

void SetLogEventDelay(int ms)
{
    svc::oplog::setEventDelay(ms);
}

void FlushLogEvent()
{
    svc::oplog::flushEvent();
}

void ApplyLogRetention()
{
    svc::oplog::applyRetention();
}

long long LastLogNumber()
{
    QSqlQuery q(svc::Store::db());
    // MAX(id) over an empty table is NULL, which toLongLong turns into 0; a failed query also
    // gives 0.
    return svc::Store::exec(q, QStringLiteral("SELECT MAX(id) FROM oplog")) && q.next() ? q.value(0).toLongLong() : 0;
}

QStringList LogRowsAfter(long long after)
{
    QSqlQuery q(svc::Store::db());
    QStringList out;
    // Takes rows with an id strictly above `after`, oldest first; a row with text_code 12, result
    // 0 and param1 "cam1" becomes "12 0 cam1". A failed query gives an empty list.
    if (svc::Store::exec(q, QStringLiteral("SELECT text_code, fl_log_result, param1 FROM oplog WHERE id > ? ORDER BY id"),
                         {after}))
        while (q.next())
            out << QStringLiteral("%1 %2 %3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toString());
    return out;
}

} // namespace SvcTesting
