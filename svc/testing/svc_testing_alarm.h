#pragma once
// Test-only control of the library's alarm events.
#include "CServiceManager.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <list>
#include <string>

namespace SvcTesting {

// Reports a new alarm as the library does: queued for the store's writer (returns at once);
// once stored, to alarm observers, then event 43 on group 3 with the sound texts (when there are
// any). WaitEvents and the alarm reads wait for what is queued.
void RaiseAlarm(const CAlarmBean& alarm, const std::list<std::string>& soundTexts);
// Stores and reports an alarm, then announces it with its live-view links (event 42 on
// group 4); returns the stored record.
CAlarmBean RaiseLinkedAlarm(const CAlarmBean& alarm, const std::list<CLinkLiveBean>& links);
// Asks for an alarm mail (event 9 on group 6) as the library does, for an alarm of the trap's
// device.
void RaiseMailTrap(const CAlarmTrapBean& trap);
// Letters of the outbox, oldest first.
struct OutboxLetter
{
    QString fileName;
    QString from;
    QString to;
    QString subject;   // as written in the header (RFC 2047 words left encoded)
    QString date;
    QString contentType;
    QByteArray body;
};
QList<OutboxLetter> Outbox();
// Empties the outbox folder.
void ClearOutbox();
// Raises the demo site's next alarm now, as its timer would; returns 0 or the failure reported.
int DemoAlarmTick();
// Seconds between demo alarms (0: the timer is off).
int DemoAlarmInterval();
// Stores n generated alarms of the demo site's sources (the seven days before now) in one
// transaction; returns how many were stored.
int InsertAlarms(int n, unsigned seed = 1);
// Grants or withdraws one runtime permission of a stored user; a session of that user follows
// at once. False for an unknown user.
bool SetUserPermission(const QString& userName, int permission, bool held);

// Replaces the snapshot pictures of a stored alarm with `count` new ones; returns their URLs
// in order.
QStringList SetAlarmSnapshots(long long alarmId, int count);
// Every save of this snapshot URL answers code from now on (0: saves succeed again); Reset
// clears it.
void FailSnapshotSave(const QString& url, int code);

} // namespace SvcTesting
