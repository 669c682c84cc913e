#pragma once
// Face libraries: the portrait generator and the test controls of the family.
#include <QByteArray>
#include <map>
#include <string>
#include "svc_rec_face.h"

namespace svc {
namespace face {

// A drawn portrait (face, skin tone, hair, eyes and background varied by seed) as a small JPEG.
QByteArray portraitJpeg(long long seed, int width = 120, int height = 150);

// Entry check of every change of the family: a session holding permission 21.
int changeAllowed();
// Entry check of the reads of personal data (members, tasks, alarm details), after the
// caller's own answer before login: a session holding permission 21.
int readAllowed();

// Demo monitoring tasks, face-capable devices and alarms (part of the family's seed).
void seedTasksAndAlarms();
// Demo pass-through records (part of the family's seed).
void seedPassingRecords();
// Forgets the kept record query results and the drawn demo pictures.
void clearRecordResults();
// A library member with its photo and attribute values; false when there is none.
bool readMember(long long id, CFaceInfo& m);
// A face record of a kind with all its pictures (libType -1: any); false on a store failure,
// *found tells whether the record exists.
bool readAlarmRecord(long long id, int kind, CFaceAlarmLogInfo& out, bool* found, int libType);
// Test controls of the records: store one as given (id 0: a new one) or n copies from
// record.alarmTime on, timeStep seconds apart, picture names prefixed "<i>_".
long long addRecord(int kind, const CFaceAlarmLogInfo& record);
int addRecords(int kind, const CFaceAlarmLogInfo& record, int n, int timeStep);

// Stores a member in a library as given (a new id); returns its id, 0 on failure.
long long addMember(long long lib, const CFaceInfo& member);
// Test controls; the demo seed puts every one back.
void setMemberLimit(int limit);                 // 0: the default
void setProcessPicRefuse(bool refuse);
void setLibraryInUse(long long lib, bool inUse); // adds or removes a monitoring task of it
void failDeleteRow(long long member, int code);  // 0: none
bool storeProperty(long long id, int enabled, const std::string& name); // any id, as given
void failTaskDeleteRow(long long task, int code); // 0: none
bool setTaskEnabled(long long task, int value);
bool moveTask(long long from, long long to);

// Stores a record whose pictures are drawn on request (scene w x h with the face at its
// rectangle; a face crop beside it); returns its id, 0 on failure.
long long storeDrawnRecord(int kind, const CFaceAlarmLogInfo& record, int w, int h);

// The enabled monitoring task watching a camera at time `now`; false when there is none.
bool enabledTaskOf(CHN_ID chn, long long now, CFaceTaskInfo& task);
// A member of a library picked by `k` (0 when the library is empty).
long long pickMember(long long lib, unsigned k);

// Live face monitoring: subscriptions of panes and the snapshot generator.
// Test controls: pause or run the generator; one round for every subscribed face channel now
// (snapshots raised); drop every subscription; the subscriptions of a kind by pane handle.
void setGeneratorPaused(bool paused);
int generatorRound();
void resetLive();
std::map<quintptr, long long> subscriptionsOf(int kind);
// Stores a snapshot as a pass-through record (or an alarm in the alarm store) with the
// pictures as given and raises it on the live group; returns the record id, 0 on failure.
long long raiseSnapshot(CHN_ID chn, CFaceSnapLogInfo& snap);
long long raiseAlarm(CFaceAlarmLogInfo& alarm);
// Ends the generator's thread (service shutdown).
void stopLive();

} // namespace face
} // namespace svc
