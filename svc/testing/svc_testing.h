#pragma once
// Test-only control of the service library.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include "CServiceManager.h"

namespace SvcTesting {

struct Call
{
    QString op;
    QString args;
    quint64 threadId = 0;
    bool guiThread = false;
    qint64 ms = 0;   // monotonic time of the call in milliseconds
};

// Starts the service on the current data folder (QUORVEX_DATA_DIR) and returns its result.
int Start();
// Empties the store and seeds the demo site again; clears journal, faults and recent log lines.
void Reset();

// The next `count` calls of operation `op` return `code` (without doing anything).
void FailNext(const QString& op, int code, int count = 1);
// The n-th next call of operation `op` (1 the next one) returns `code`; the calls before it run.
void FailNth(const QString& op, int n, int code);
// The next `count` calls of operation `op` are delayed by `ms` milliseconds first.
void DelayNext(const QString& op, int ms, int count = 1);
void ClearFaults();

// Raises a service event on a group, as the library would.
void Raise(int group, const CEventBean& ev);
// Waits until every queued event has been delivered.
void WaitEvents();

QVector<Call> Journal();
QStringList JournalOps();          // operation names in call order
int CountCalls(const QString& op);
void ClearJournal();

struct LogEntry
{
    int level = 0;
    QString file;
    int line = 0;
    QString text;
};
QVector<LogEntry> LogLines();
bool HasLog(const QString& text, int level = -1);
void ClearLog();

// Path of the store file.
QString StorePath();
// Interval of the store's regular checkpoint in milliseconds (60000 unless changed).
void SetCheckpointInterval(int ms);

// Logs a stored user in without a password (as a trusted device would); 0 on success.
int LoginAs(const QString& user);
// A stored user as kept: its password hash (empty for an unknown name) and its record with the
// permissions read back.
QByteArray UserHash(const QString& name);
bool StoredUser(const QString& name, CUserBean& user);
// Password hashes at the lowest cost from now on (call before the first seed).
void SetFastPasswordHash(bool fast);
// The login back-off's clock (milliseconds) and sleeper in place of the real ones; an empty
// function restores the real one.
void SetLoginClock(std::function<qint64()> clock);
void SetLoginSleeper(std::function<void(int ms)> sleeper);

// Operation log: inserts count playback records over the last `days` days in large batches (by
// the demo users in turn, or all by `user`); raises a pending log-changed event at once
// (instead of at the end of its burst); runs retention now.
bool InsertLogRecords(int count, int days, const QString& user = QString());
void FlushLogEvent();
// How long a burst of log records may last before its one event (200 ms unless changed).
void SetLogEventDelay(int ms);
void ApplyLogRetention();
// Operation log as stored, whoever is logged in: the newest record's number (0 when none), and
// the records after a number as "code result param1", oldest first.
long long LastLogNumber();
QStringList LogRowsAfter(long long after);

} // namespace SvcTesting
