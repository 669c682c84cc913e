#pragma once
// Test-only control of the face library family (the demo seed puts every setting back).
#include <QByteArray>
#include <map>
#include "svc_rec_face.h"

namespace SvcTesting {

// Members a library may hold from now on (0: the default).
void SetFaceMemberLimit(int limit);
// FaceProcessPic refuses every picture while set.
void SetFaceProcessPicRefuse(bool refuse);
// A monitoring task uses the library (isFaceLibMonitor answers 1), or none does.
void SetFaceLibInUse(long long lib, bool inUse);
// FaceDelete gives this member's row the code (0: no row fails).
void FailFaceDeleteRow(long long member, int code);
// Stores a custom attribute definition as given, also under an id outside 1-5.
bool SetFaceProperty(long long id, int enabled, const char* name);
// FaceDeleteTaskInfoList gives this task's row the code (0: no row fails).
void FailFaceTaskDeleteRow(long long task, int code);
// Stores a task's enabled value as given (any number); false for an unknown task.
bool SetFaceTaskEnabled(long long task, int value);
// Gives a stored task another id (e.g. one above 2^31); false for an unknown task.
bool MoveFaceTask(long long from, long long to);
// The logged-in session holds or lacks one runtime permission until the next login.
void SetSessionPermission(int permission, bool held);
// A drawn portrait as a JPEG, as the demo site's members have.
QByteArray FacePortrait(long long seed, int width = 120, int height = 150);

// Stores a face record of a kind (0 pass-through, 1 alarm) with the fields, pictures and names
// as given (alarmId 0: a new id; member.lFaceId links a library member); returns its id, 0 on
// failure.
long long AddFaceRecord(int kind, const CFaceAlarmLogInfo& record);
// Stores an alarm record (kind 1) with its member as given: a member without lFaceId is first
// added to library `lib` and its new id written back; returns the record's id, 0 on failure.
long long AddFaceAlarm(CFaceAlarmLogInfo& record, long long lib);
// Stores n copies in one transaction, from record.alarmTime on, timeStep seconds apart, picture
// names prefixed "<i>_"; returns how many were stored.
int AddFaceRecords(int kind, const CFaceAlarmLogInfo& record, int n, int timeStep);

// Live face monitoring. The generator is paused in tests (the test main and Reset pause it);
// a test that wants its snapshots runs it.
void SetFaceGeneratorPaused(bool paused);
// One snapshot for every subscribed face channel now (an alarm too where one is due); returns
// how many snapshots were raised.
int FaceGeneratorRound();
// Recognition subscriptions of a kind (0 face, 1 vehicle): pane handle -> channel.
std::map<quintptr, long long> SmartSubscriptions(int kind);
// Raises event 83 for a channel now with the snapshot as given (pictures, rectangle, time, id;
// time 0: now, id 0: a new one), stored as a pass-through record; the stored id and time are
// written back. Returns the id, 0 on failure.
long long RaiseFaceSnapshot(long long chn, CFaceSnapLogInfo& snap);
// Raises event 84 with the alarm as given, stored in the alarm store (alarmId 0: a new id,
// alarmTime 0: now; written back). Returns the id, 0 on failure.
long long RaiseFaceAlarm(CFaceAlarmLogInfo& alarm);

} // namespace SvcTesting
