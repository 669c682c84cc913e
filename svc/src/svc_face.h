#pragma once
// Face libraries: the portrait generator and the test controls of the family.
#include <QByteArray>
#include <string>
#include "svc_rec_face.h"

namespace svc {
namespace face {

// A drawn portrait (face, skin tone, hair, eyes and background varied by seed) as a small JPEG.
QByteArray portraitJpeg(long long seed, int width = 120, int height = 150);

// Entry check of every change of the family: a session holding permission 21.
int changeAllowed();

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

} // namespace face
} // namespace svc
