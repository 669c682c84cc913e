/*
 * Face-monitoring hooks, nearly all forwarded one-to-one to svc::face, plus a session-permission
 * switch. AddFaceAlarm has logic of its own: it can first create the library member that the
 * stored alarm record then links to.
 */
#include "svc_testing_face.h"
#include "svc_face.h"
#include "svc_session.h"

namespace SvcTesting {

void SetFaceMemberLimit(int limit)
{
    svc::face::setMemberLimit(limit);
}

void SetFaceProcessPicRefuse(bool refuse)
{
    svc::face::setProcessPicRefuse(refuse);
}

void SetFaceLibInUse(long long lib, bool inUse)
{
    svc::face::setLibraryInUse(lib, inUse);
}

void FailFaceDeleteRow(long long member, int code)
{
    svc::face::failDeleteRow(member, code);
}

bool SetFaceProperty(long long id, int enabled, const char* name)
{
    return svc::face::storeProperty(id, enabled, name);
}

void FailFaceTaskDeleteRow(long long task, int code)
{
    svc::face::failTaskDeleteRow(task, code);
}

bool SetFaceTaskEnabled(long long task, int value)
{
    return svc::face::setTaskEnabled(task, value);
}

bool MoveFaceTask(long long from, long long to)
{
    return svc::face::moveTask(from, to);
}

void SetSessionPermission(int permission, bool held)
{
    svc::setSessionPermission(permission, held);
}

QByteArray FacePortrait(long long seed, int width, int height)
{
    return svc::face::portraitJpeg(seed, width, height);
}

long long AddFaceRecord(int kind, const CFaceAlarmLogInfo& record)
{
    return svc::face::addRecord(kind, record);
}

long long AddFaceAlarm(CFaceAlarmLogInfo& record, long long lib)
{
    // An lFaceId of 0 means the member is not yet in a library. The new id is written back into
    // the caller's record, so a second call with that record reuses the member.
    if (record.member.lFaceId == 0) {
        record.member.lFaceId = svc::face::addMember(lib, record.member);
        // A 0 from addMember means no member was added; no record is stored then, and 0 is
        // returned.
        if (record.member.lFaceId == 0)
            return 0;
    }
    // The record is always stored with kind FACE_RECORD_ALARM.
    return svc::face::addRecord(FACE_RECORD_ALARM, record);
}

int AddFaceRecords(int kind, const CFaceAlarmLogInfo& record, int n, int timeStep)
{
    return svc::face::addRecords(kind, record, n, timeStep);
}

void SetFaceGeneratorPaused(bool paused)
{
    svc::face::setGeneratorPaused(paused);
}

int FaceGeneratorRound()
{
    return svc::face::generatorRound();
}

std::map<quintptr, long long> SmartSubscriptions(int kind)
{
    return svc::face::subscriptionsOf(kind);
}

long long RaiseFaceSnapshot(long long chn, CFaceSnapLogInfo& snap)
{
    return svc::face::raiseSnapshot(chn, snap);
}

long long RaiseFaceAlarm(CFaceAlarmLogInfo& alarm)
{
    return svc::face::raiseAlarm(alarm);
}

} // namespace SvcTesting
