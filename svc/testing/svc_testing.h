#pragma once
// Test-only control of the service library.
#include <QString>
#include <QStringList>
#include <QVector>
#include "CServiceManager.h"

namespace SvcTesting {

struct Call
{
    QString op;
    QString args;
    quint64 threadId = 0;
    bool guiThread = false;
};

// Starts the service on the current data folder (QUORVEX_DATA_DIR) and returns its result.
int Start();
// Empties the store and seeds the demo site again; clears journal, faults and recent log lines.
void Reset();

// The next `count` calls of operation `op` return `code` (without doing anything).
void FailNext(const QString& op, int code, int count = 1);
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

} // namespace SvcTesting
