// Records of the alarm, face, vehicle and access-control families as each user reads them:
// searches, pages and single-record reads cover only the sources the user holds a right to;
// names of face members and access-control persons.
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_access.h"
#include "svc_testing_alarm.h"
#include "svc_testing_face.h"
#include "svc_testing_org.h"
#include "svc_testing_vehicle.h"
#include <QDateTime>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

namespace {

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

enum Family { AlarmRecords, FacePassing, FaceAlarms, VehiclePassing, VehicleAlarms, AccessLogs };

const CHN_ID kMainDoor = SvcTesting::FurtherChannel(141, 1);
const CHN_ID kGateDoor = SvcTesting::FurtherChannel(143, 1);

CAlarmQueryCond closedCond()
{
    CAlarmQueryCond c;
    CAlarmQueryCondItem close;
    close.key = 1;
    close.op = 7;
    c.items.push_back(close);
    return c;
}

CAcsLogQueryInfo acsQuery(int start, int size)
{
    CAcsLogQueryInfo q;
    q.pageStart = start;
    q.pageSize = size;
    return q;
}

// Searches every record of a family as the logged-in user: the count the search gives and the
// source (channel, door or device) of every record its pages hand out. Vehicle records are read
// one position after another, as an export reads them.
int search(Family f, const QHash<QString, long long>& doors, int& count, QList<long long>& sources)
{
    count = -1;
    sources.clear();
    int r = 0;
    switch (f) {
    case AlarmRecords: {
        if ((r = svcm()->AlarmQueryElement(CAlarmQueryCond(), count)))
            return r;
        std::list<CAlarmBean> l;
        if ((r = svcm()->AlarmGetElement(0, unsigned(count), l)))
            return r;
        for (const CAlarmBean& a : l)
            sources << a.sourceId;
        // The export's form: the same records a chunk at a time.
        QList<long long> chunked;
        for (int at = 0;; at += 200) {
            CAlarmQueryCond c;
            c.pageStart = at;
            c.pageSize = 200;
            std::list<CAlarmBean> chunk;
            if ((r = svcm()->AlarmQueryElement(c, chunk)))
                return r;
            for (const CAlarmBean& a : chunk)
                chunked << a.sourceId;
            if (chunk.size() < 200)
                break;
        }
        return chunked == sources ? 0 : -1;
    }
    case FacePassing:
    case FaceAlarms: {
        const tagFaceRecordType kind = f == FacePassing ? FACE_RECORD_PASSING : FACE_RECORD_ALARM;
        if ((r = svcm()->FaceAlarmQueryElement(closedCond(), kind, count)))
            return r;
        std::list<CFaceAlarmLogInfo> l;
        if ((r = svcm()->FaceAlarmGetElement(0, count, kind, l)))
            return r;
        for (const CFaceAlarmLogInfo& a : l)
            sources << a.channelId;
        return 0;
    }
    case VehiclePassing:
    case VehicleAlarms: {
        const tagVehicleRecordType type = f == VehiclePassing ? VEHICLE_RECORD_PASSING : VEHICLE_RECORD_ALARM;
        if ((r = svcm()->VehicleRecordQueryElement(closedCond(), type, count)))
            return r;
        for (int i = 0; i < count; ++i) {
            std::list<CVehicleRecordLogInfo> one;
            if ((r = svcm()->VehicleRecordGetElement(i, 1, type, one)))
                return r;
            for (const CVehicleRecordLogInfo& v : one)
                sources << v.channelId;
        }
        std::list<CVehicleRecordLogInfo> page;
        if ((r = svcm()->VehicleRecordGetElement(0, count, type, page)))
            return r;
        QList<long long> paged;
        for (const CVehicleRecordLogInfo& v : page)
            paged << v.channelId;
        return paged == sources ? 0 : -1;
    }
    case AccessLogs:
        for (int at = 0;; at += 1000) {
            CAcsLogQueryInfo q = acsQuery(at, 1000);
            std::list<CAcsLog> logs;
            if ((r = svcm()->FindACSLogs(q, logs, &count)))
                return r;
            for (const CAcsLog& l : logs)
                sources << doors.value(QString::fromStdString(l.doorName), -1);
            if (at + 1000 >= count)
                break;
        }
        return 0;
    }
    return -1;
}

// What a source is, as the administrator reads it.
struct SourceInfo
{
    int type = CHANNEL_TYPE_NONE;
    long long listedUnder = 0;
};

// Whether the stored permissions of a user let it read the records of a source: live view on
// it, its device or the device it is listed under (alarm points: the alarm point part of alarm
// configuration). Operators list what they may use, administrators what they are kept from;
// the Super Administrator reads every source.
bool readable(const CUserBean& user, long long source, const SourceInfo& info)
{
    if (user.userLevel == 0)
        return true;
    const int code = info.type == CHANNEL_TYPE_ALARM_POINT ? 48 : 0;
    const auto it = user.resourcePermissions.find(code);
    if (it == user.resourcePermissions.end())
        return false;
    const std::list<long long>& ids = it->second.resourceIds;
    const auto has = [&ids](long long id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    const bool listed = has(source) || has(static_cast<int32_t>(source & 0xFFFFFFFF)) || has(info.listedUnder);
    return user.userLevel == 1 ? !listed : listed;
}

constexpr long long kArchiveCamera = 117;   // kept from admin2's live view
constexpr CHN_ID kPlateReader = 174;        // the demo vehicle records' camera
constexpr CHN_ID kLane1 = 177;              // a camera of the vehicle recognition unit

// Records of a single-record read: one on a camera of operator2, one on the lobby camera and one
// on the camera admin2 is kept from.
struct Sample
{
    long long alarmId = 0;
    long long alarmSource = 0;
    int alarmTime = 0;
    std::string snapshotUrl;
    long long facePassing = 0;
    long long faceAlarm = 0;
    unsigned vehicle = 0;
};

} // namespace

class TestSvcRecordRights : public QObject
{
    Q_OBJECT
    bool m_prepared = false;
    QHash<QString, long long> m_doors;                       // door name -> door
    std::map<long long, SourceInfo> m_sourceInfo;
    std::map<int, QList<long long>> m_adminSources;          // family -> sources of every record
    Sample m_own;
    Sample m_other;
    Sample m_archive;

    // The demo site with records added on operator2's cameras and on the Archive Camera, and the
    // Main Door added to operator2's live view; the sources of every record as the administrator
    // finds them.
    void prepare()
    {
        if (m_prepared)
            return;
        SvcTesting::Reset();
        m_doors.clear();
        m_sourceInfo.clear();
        m_adminSources.clear();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
        CUserBean op2;
        QVERIFY(SvcTesting::StoredUser(QStringLiteral("operator2"), op2));
        op2.password = "<stored password>";
        op2.resourcePermissions[0].permissionCode = 0;
        op2.resourcePermissions[0].resourceIds.push_back(kMainDoor);
        QCOMPARE(svcm()->UserModifyElement(op2), 0);
        QVERIFY(SvcTesting::StoredUser(QStringLiteral("operator2"), op2));
        const std::list<long long>& live = op2.resourcePermissions[0].resourceIds;
        QVERIFY(std::find(live.begin(), live.end(), kMainDoor) != live.end());   // a door id kept exactly

        const N_TIME_T now = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
        CFaceAlarmLogInfo face;
        face.alarmTime = now - 3600;
        face.channelId = 170;
        face.alarmSource = "Parking Entry";
        QCOMPARE(SvcTesting::AddFaceRecords(FACE_RECORD_PASSING, face, 3, 60), 3);
        face.channelId = 172;
        face.alarmSource = "Level -1 Camera";
        QCOMPARE(SvcTesting::AddFaceRecords(FACE_RECORD_ALARM, face, 2, 60), 2);
        CVehicleRecordLogInfo car;
        car.recordFlags = 3;
        car.channelId = 173;
        car.snapshotTime = now - 1800;
        car.cameraName = "Fence Camera";
        car.plateNumber = "B-Q 100";
        QCOMPARE(SvcTesting::AddVehicleRecords(car, 4, 30), 4);

        // Single records on operator2's camera 170, on the lobby camera 110 and on the Archive Camera.
        const std::map<Sample*, long long> samples{{&m_own, 170}, {&m_other, 110}, {&m_archive, kArchiveCamera}};
        for (const auto& sample : samples) {
            Sample* s = sample.first;
            const long long chn = sample.second;
            CAlarmBean a;
            a.alarmType = ALARM_TYPE_MOTION_START;
            a.sourceId = chn;
            a.sourceName = "camera";
            s->alarmTime = int(now - (chn == 170 ? 7 : chn == 110 ? 11 : 13));
            a.alarmTime = QDateTime::fromSecsSinceEpoch(s->alarmTime).toString("yyyy-MM-dd HH:mm:ss").toStdString();
            SvcTesting::RaiseAlarm(a, {});
            s->alarmSource = chn;
            std::list<CAlarmSnapshotPic> pics;
            QCOMPARE(svcm()->AlarmFindAlarmSnapShotURL(chn, s->alarmTime, ALARM_TYPE_MOTION_START, pics), 0);
            QVERIFY(!pics.empty());
            s->snapshotUrl = pics.front().strUrl;
            CFaceAlarmLogInfo f;
            f.alarmTime = now - 100;
            f.channelId = chn;
            f.snapPic = SvcTesting::FacePortrait(chn);
            s->facePassing = SvcTesting::AddFaceRecord(FACE_RECORD_PASSING, f);
            s->faceAlarm = SvcTesting::AddFaceRecord(FACE_RECORD_ALARM, f);
            CVehicleRecordLogInfo v = car;
            v.channelId = static_cast<uint32_t>(chn);
            v.snapshotPicData = SvcTesting::VehicleSceneJpeg(320, 180);
            v.vehiclePicData = SvcTesting::VehicleSceneJpeg(160, 120);
            s->vehicle = static_cast<unsigned>(SvcTesting::AddVehicleRecord(v));
            QVERIFY(s->facePassing > 0 && s->faceAlarm > 0 && s->vehicle > 0);
        }
        CAlarmQueryCond all;
        int total = 0;
        QCOMPARE(svcm()->AlarmQueryElement(all, total), 0);
        std::list<CAlarmBean> alarms;
        QCOMPARE(svcm()->AlarmGetElement(0, unsigned(total), alarms), 0);
        for (const CAlarmBean& a : alarms)
            for (const auto& sample : samples)
                if (a.alarmType == ALARM_TYPE_MOTION_START && a.sourceId == sample.second
                    && a.alarmTime
                        == QDateTime::fromSecsSinceEpoch(sample.first->alarmTime).toString("yyyy-MM-dd HH:mm:ss").toStdString())
                    sample.first->alarmId = a.alarmId;
        QVERIFY(m_own.alarmId > 0 && m_other.alarmId > 0 && m_archive.alarmId > 0);

        for (DEV_ID dev : {141, 143}) {
            std::list<CChannelBean> doors;
            QCOMPARE(svcm()->DevGetChannelList(dev, CHANNEL_TYPE_DOOR, 0, doors), 0);
            for (const CChannelBean& d : doors)
                m_doors.insert(QString::fromStdString(d.name), d.channelId);
        }
        QVERIFY(m_doors.contains(QStringLiteral("Main Door")) && m_doors.value(QStringLiteral("Gate Door")) == kGateDoor);
        for (Family f : {AlarmRecords, FacePassing, FaceAlarms, VehiclePassing, VehicleAlarms, AccessLogs}) {
            int count = 0;
            QList<long long> sources;
            QCOMPARE(search(f, m_doors, count, sources), 0);
            QCOMPARE(count, sources.size());
            QVERIFY(!sources.contains(-1));
            for (long long s : sources) {
                if (m_sourceInfo.count(s))
                    continue;
                CChannelBean c;
                QCOMPARE(svcm()->GetChnInfo(s, c), 0);
                m_sourceInfo[s] = SourceInfo{c.channelType, c.deviceId};
            }
            m_adminSources[f] = sources;
        }
        svcm()->SessionLogout();
        m_prepared = true;
    }

    void loginWithPages(const QString& user)
    {
        QCOMPARE(SvcTesting::LoginAs(user), 0);
        // The page permissions are not what is tested here.
        for (int n : {16, 21, 23, 25, 27, 31})
            SvcTesting::SetSessionPermission(n, true);
    }

private slots:
    void cleanup() { svcm()->SessionLogout(); }
    void cleanupTestCase() { SvcTesting::Reset(); }

    void searchesCoverTheUsersSources_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("some");   // the user finds records at all
        QTest::addColumn<bool>("every");  // the user finds every record
        const struct
        {
            Family family;
            const char* name;
        } families[] = {{AlarmRecords, "alarms"},           {FacePassing, "face pass-through"},
                        {FaceAlarms, "face alarms"},        {VehiclePassing, "vehicle passing"},
                        {VehicleAlarms, "vehicle alarms"},  {AccessLogs, "access logs"}};
        for (const auto& f : families) {
            // operator1 holds no door; operator3 no live view at all.
            const bool operator1Finds = f.family != AccessLogs;
            // admin1 holds every camera and door; admin2 is kept from the Archive Camera (and
            // holds no alarm point), so finds every access log but not every other record.
            const bool admin2FindsAll = f.family == AccessLogs;
            QTest::addRow("%s admin", f.name) << int(f.family) << "admin" << true << true;
            QTest::addRow("%s super2", f.name) << int(f.family) << "super2" << true << true;
            QTest::addRow("%s admin1", f.name) << int(f.family) << "admin1" << true << true;
            QTest::addRow("%s admin2", f.name) << int(f.family) << "admin2" << true << admin2FindsAll;
            QTest::addRow("%s operator1", f.name) << int(f.family) << "operator1" << operator1Finds << false;
            QTest::addRow("%s operator2", f.name) << int(f.family) << "operator2" << true << false;
            QTest::addRow("%s operator3", f.name) << int(f.family) << "operator3" << false << false;
        }
    }
    void searchesCoverTheUsersSources()
    {
        QFETCH(int, family);
        QFETCH(QString, user);
        QFETCH(bool, some);
        QFETCH(bool, every);
        prepare();
        const Family f = Family(family);
        const QList<long long>& all = m_adminSources[f];
        CUserBean stored;
        QVERIFY(SvcTesting::StoredUser(user, stored));
        QList<long long> expected;
        for (long long s : all)
            if (readable(stored, s, m_sourceInfo[s]))
                expected << s;

        loginWithPages(user);
        int count = -1;
        QList<long long> sources;
        QCOMPARE(search(f, m_doors, count, sources), 0);
        QCOMPARE(count, expected.size());
        std::sort(expected.begin(), expected.end());
        std::sort(sources.begin(), sources.end());
        QCOMPARE(sources, expected);
        QCOMPARE(!sources.isEmpty(), some);
        if (every)
            QCOMPARE(count, all.size());
        else
            QVERIFY(count < all.size());
        if (user == QLatin1String("admin2") && f != AccessLogs) {
            QVERIFY(all.contains(kArchiveCamera));
            QVERIFY(!sources.contains(kArchiveCamera));
        }
    }

    // A search's kept result belongs to the session: the next user's pages do not hand it out.
    void keptResultsEndWithTheSession()
    {
        prepare();
        loginWithPages(QStringLiteral("admin"));
        int face = 0;
        int vehicle = 0;
        QCOMPARE(svcm()->FaceAlarmQueryElement(closedCond(), FACE_RECORD_PASSING, face), 0);
        QCOMPARE(svcm()->VehicleRecordQueryElement(closedCond(), VEHICLE_RECORD_PASSING, vehicle), 0);
        QVERIFY(face > 0 && vehicle > 0);
        std::list<CVehicleRecordLogInfo> cars;
        QCOMPARE(svcm()->VehicleRecordGetElement(0, 1, VEHICLE_RECORD_PASSING, cars), 0);
        QCOMPARE(cars.size(), size_t(1));
        QCOMPARE(svcm()->VehicleRecordGetElement(1, 1, VEHICLE_RECORD_PASSING, cars), 0);   // a run is read
        QCOMPARE(cars.size(), size_t(1));

        loginWithPages(QStringLiteral("operator3"));
        std::list<CFaceAlarmLogInfo> faces;
        QCOMPARE(svcm()->FaceAlarmGetElement(0, face, FACE_RECORD_PASSING, faces), 0);
        QVERIFY(faces.empty());
        cars.clear();
        QCOMPARE(svcm()->VehicleRecordGetElement(2, 1, VEHICLE_RECORD_PASSING, cars), 0);
        QVERIFY(cars.empty());
        QCOMPARE(svcm()->VehicleRecordGetElement(0, vehicle, VEHICLE_RECORD_PASSING, cars), 0);
        QVERIFY(cars.empty());
    }

    // The rights in force at each search decide, also within one session.
    void searchFollowsAChangedRight()
    {
        prepare();
        loginWithPages(QStringLiteral("operator2"));
        int before = 0;
        QList<long long> sources;
        QCOMPARE(search(AccessLogs, m_doors, before, sources), 0);
        QVERIFY(before > 0);
        SvcTesting::SetChannelRights(kMainDoor, 0x1);   // live view without the door right
        int after = -1;
        QCOMPARE(search(AccessLogs, m_doors, after, sources), 0);
        QCOMPARE(after, 0);
        SvcTesting::SetChannelRights(kMainDoor, -1);
        QCOMPARE(search(AccessLogs, m_doors, after, sources), 0);
        QCOMPARE(after, before);
    }

    void singleReadsNeedTheSourceRight_data()
    {
        QTest::addColumn<QString>("call");
        for (const char* call : {"AlarmGetElement", "AlarmFindAlarmSnapShotURL", "AlarmSaveSnapshotFile", "AlarmCheck",
                                 "FaceGetBigPicSingle passing", "FaceGetBigPicSingle alarm", "FaceGetAlarmDetial",
                                 "VehicleGetRecordPicSingle", "VehicleGetConPicSingle"})
            QTest::newRow(call) << call;
    }
    void singleReadsNeedTheSourceRight()
    {
        QFETCH(QString, call);
        prepare();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        int saved = 0;
        const auto read = [&](const Sample& s) -> int {
            if (call == "AlarmGetElement") {
                CAlarmBean a;
                const int r = svcm()->AlarmGetElement(s.alarmId, a);
                return r == 0 && a.alarmId != s.alarmId ? -1 : r;
            }
            if (call == "AlarmFindAlarmSnapShotURL") {
                std::list<CAlarmSnapshotPic> pics;
                const int r = svcm()->AlarmFindAlarmSnapShotURL(s.alarmSource, s.alarmTime, ALARM_TYPE_MOTION_START, pics);
                return r != 0 && !pics.empty() ? -1 : r;
            }
            if (call == "AlarmSaveSnapshotFile") {
                const QString path = dir.filePath(QStringLiteral("snap%1").arg(++saved));
                const int r = svcm()->AlarmSaveSnapshotFile(s.snapshotUrl, path.toStdString());
                return QFile::exists(path + ".jpg") != (r == 0) ? -1 : r;
            }
            if (call == "AlarmCheck") {
                std::list<long long> ids{s.alarmId};
                return svcm()->AlarmCheck(ids, "seen");
            }
            if (call.startsWith("FaceGetBigPicSingle")) {
                CFaceAlarmLogInfo a;
                a.alarmId = call.endsWith("passing") ? s.facePassing : s.faceAlarm;
                const int r = svcm()->FaceGetBigPicSingle(a);
                return (r == 0) == a.snapPic.isEmpty() ? -1 : r;
            }
            if (call == "FaceGetAlarmDetial") {
                CFaceAlarmLogInfo a;
                const int r = svcm()->FaceGetAlarmDetial(s.faceAlarm, FACE_LIB_BLACKLIST, a);
                return (r == 0) != (a.alarmId == s.faceAlarm) ? -1 : r;
            }
            CVehicleRecordLogInfo v;
            v.recordId = s.vehicle;
            const bool snapshot = call == "VehicleGetRecordPicSingle";
            const int r = snapshot ? svcm()->VehicleGetRecordPicSingle(v) : svcm()->VehicleGetConPicSingle(v);
            return (r == 0) == (snapshot ? v.snapshotPicData : v.vehiclePicData).isEmpty() ? -1 : r;
        };
        const auto acked = [](long long id) {
            CAlarmBean a;
            svcm()->AlarmGetElement(id, a);
            return a.acknowledged;
        };

        loginWithPages(QStringLiteral("operator2"));
        QCOMPARE(read(m_other), 2026);
        QCOMPARE(read(m_own), 0);
        loginWithPages(QStringLiteral("operator3"));
        QCOMPARE(read(m_own), 2026);
        // An administrator follows its camera rows: admin2 is kept from the Archive Camera.
        loginWithPages(QStringLiteral("admin2"));
        QCOMPARE(read(m_archive), 2026);
        loginWithPages(QStringLiteral("admin"));
        QCOMPARE(acked(m_other.alarmId), 0);   // the refused acknowledgements changed nothing
        QCOMPARE(acked(m_archive.alarmId), 0);
        QCOMPARE(read(m_other), 0);
        loginWithPages(QStringLiteral("admin1"));
        QCOMPARE(read(m_archive), 0);
        if (call == "AlarmCheck") {
            QCOMPARE(acked(m_own.alarmId), 1);
            QCOMPARE(acked(m_other.alarmId), 1);
            QCOMPARE(acked(m_archive.alarmId), 1);
            m_prepared = false;
        }
    }

    // A vehicle picture needs the permission of a vehicle search before anything else, then a
    // record such a search lists: seeded records 1001 (an alarm), 1002 (a passing vehicle) and
    // 1003 (both) of the Plate Reader, which admin2 holds live view on without vehicle
    // recognition; 999999 is no record.
    void vehiclePicturesNeedTheSearchPermission_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("withdrawn");          // a search permission taken from the session
        QTest::addColumn<bool>("readerWithheld");    // the Plate Reader kept from the user
        QTest::addColumn<QList<int>>("results");     // of 1001, 1002, 1003, 999999
        QTest::newRow("admin1") << "admin1" << 0 << false << QList<int>{0, 0, 0, 2026};
        QTest::newRow("admin1 without passing records") << "admin1" << 25 << false << QList<int>{0, 2026, 0, 2026};
        QTest::newRow("admin1 without vehicle alarms") << "admin1" << 27 << false << QList<int>{2026, 0, 0, 2026};
        // A record of a camera kept from the user answers as a made-up id does.
        QTest::newRow("admin1 kept from the Plate Reader") << "admin1" << 0 << true << QList<int>{2026, 2026, 2026, 2026};
        QTest::newRow("admin2") << "admin2" << 0 << false << QList<int>{2026, 2026, 2026, 2026};
        QTest::newRow("operator3") << "operator3" << 0 << false << QList<int>{2026, 2026, 2026, 2026};
    }
    void vehiclePicturesNeedTheSearchPermission()
    {
        QFETCH(QString, user);
        QFETCH(int, withdrawn);
        QFETCH(bool, readerWithheld);
        QFETCH(QList<int>, results);
        prepare();
        QCOMPARE(SvcTesting::LoginAs(user), 0);
        if (withdrawn)
            SvcTesting::SetSessionPermission(withdrawn, false);
        if (readerWithheld)
            SvcTesting::SetChannelRights(kPlateReader, 0);
        // The passing search answers as the pictures of a passing vehicle do.
        int count = 0;
        QCOMPARE(svcm()->VehicleRecordQueryElement(closedCond(), VEHICLE_RECORD_PASSING, count),
                 readerWithheld ? 0 : results[1]);
        const unsigned ids[] = {1001, 1002, 1003, 999999};
        for (int i = 0; i < 4; ++i) {
            CVehicleRecordLogInfo snapshot;
            snapshot.recordId = ids[i];
            CVehicleRecordLogInfo photo = snapshot;
            QCOMPARE(svcm()->VehicleGetRecordPicSingle(snapshot), results[i]);
            QCOMPARE(svcm()->VehicleGetConPicSingle(photo), results[i]);
            QCOMPARE(snapshot.snapshotPicData.isEmpty(), results[i] != 0);
            // Only alarm records carry a vehicle photo.
            QCOMPARE(photo.vehiclePicData.isEmpty(), results[i] != 0 || ids[i] == 1002);
        }
        if (readerWithheld)
            SvcTesting::SetChannelRights(kPlateReader, -1);
    }

    // Live monitoring without a search permission reads the pictures of the records the live
    // push handed to this session, on cameras it may view live; a stored record it could only
    // find by a search stays refused, and so does every record of the session before. A user
    // without live monitoring (admin2) reads none, even of a record pushed to it.
    void liveVehiclePicturesFollowThePush_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<int>>("withdrawn");
        QTest::addColumn<int>("pushed");   // answer for the pushed records
        QTest::newRow("live monitoring only") << "admin1" << QList<int>{25, 27} << 0;
        QTest::newRow("live monitoring and vehicle alarms") << "admin1" << QList<int>{25} << 0;
        QTest::newRow("admin2") << "admin2" << QList<int>{} << 2026;
    }
    void liveVehiclePicturesFollowThePush()
    {
        QFETCH(QString, user);
        QFETCH(QList<int>, withdrawn);
        QFETCH(int, pushed);
        prepare();
        QCOMPARE(SvcTesting::LoginAs(user), 0);
        for (int n : withdrawn)
            SvcTesting::SetSessionPermission(n, false);
        // A passing vehicle and an alarm of Lane 1, pushed live to the session.
        const N_TIME_T now = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
        QList<unsigned> ids;
        for (int flags : {1, 3}) {
            CVehicleRecordLogInfo r;
            r.recordFlags = flags;
            r.channelId = kLane1;
            r.snapshotTime = now;
            r.cameraName = "Lane 1";
            r.plateNumber = "B-Q 200";
            r.snapshotPicData = SvcTesting::VehicleSceneJpeg(320, 180);
            r.vehiclePicData = SvcTesting::VehicleSceneJpeg(160, 120);
            QVERIFY(SvcTesting::RaiseVehicleRecord(r) > 0);
            ids << r.recordId;
        }
        const auto read = [](unsigned id, bool photo) {
            CVehicleRecordLogInfo r;
            r.recordId = id;
            const int rc = photo ? svcm()->VehicleGetConPicSingle(r) : svcm()->VehicleGetRecordPicSingle(r);
            return (rc == 0) == (photo ? r.vehiclePicData : r.snapshotPicData).isEmpty() ? -1 : rc;
        };
        for (unsigned id : ids) {
            QCOMPARE(read(id, false), pushed);
            QCOMPARE(read(id, true), pushed);
        }
        // A stored passing record the session was not handed, and no record at all.
        for (unsigned id : {1002u, 999999u}) {
            QCOMPARE(read(id, false), 2026);
            QCOMPARE(read(id, true), 2026);
        }
        // The live right on the camera still counts.
        SvcTesting::SetChannelRights(kLane1, 0);
        QCOMPARE(read(ids[0], false), 2026);
        SvcTesting::SetChannelRights(kLane1, -1);
        // A new session was handed none of them.
        QCOMPARE(SvcTesting::LoginAs(user), 0);
        for (int n : withdrawn)
            SvcTesting::SetSessionPermission(n, false);
        QCOMPARE(read(ids[0], false), 2026);
    }

    // ---- names -----------------------------------------------------------------------------
    void hostileNamesRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("result");
        QTest::newRow("control character") << QStringLiteral("Bob\x01Smith") << 2;
        QTest::newRow("tab") << QStringLiteral("Bob\tSmith") << 2;
        QTest::newRow("line feed") << QStringLiteral("Bob\nSmith") << 2;
        QTest::newRow("ESC sequence") << QStringLiteral("\x1B[31mRed\x1B[0m") << 2;
        QTest::newRow("NUL") << (QStringLiteral("Bob") + QChar(0) + QStringLiteral("Smith")) << 2;
        QTest::newRow("DEL") << QStringLiteral("Bob\x7FSmith") << 2;
        QTest::newRow("C1 control") << (QStringLiteral("Bob") + QChar(0x9B) + QStringLiteral("Smith")) << 2;
        QTest::newRow("right-to-left override") << (QStringLiteral("Bob") + QChar(0x202E) + QStringLiteral("gpj.exe")) << 2;
        QTest::newRow("left-to-right embedding") << (QChar(0x202A) + QStringLiteral("Bob")) << 2;
        QTest::newRow("isolate") << (QStringLiteral("Bob") + QChar(0x2067) + QStringLiteral("Smith")) << 2;
        QTest::newRow("line separator") << (QStringLiteral("Bob") + QChar(0x2028) + QStringLiteral("Smith")) << 2;
        QTest::newRow("100,000 characters") << QString(100000, QLatin1Char('x')) << 2;
        QTest::newRow("CJK") << QStringLiteral("王小明 Li") << 0;
        QTest::newRow("accents") << QStringLiteral("Zoë Müller-Ørsted") << 0;
    }
    void hostileNamesRefused()
    {
        QFETCH(QString, name);
        QFETCH(int, result);
        SvcTesting::Reset();
        m_prepared = false;
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
        const std::string text = name.toStdString();
        const auto members = [](long long lib) {
            CFaceMemberQueryCond c;
            c.nPageSize = 1000;
            int total = 0;
            std::list<CFaceInfo> list;
            svcm()->FaceQueryLib(lib, c, total, list);
            return list;
        };
        const auto persons = [] {
            std::list<CAcsPerson> list;
            svcm()->GetACSPersonlist(list);
            return list;
        };

        // Import: the name, then the picture name.
        const long long lib = 4;
        const size_t before = members(lib).size();
        CFaceInfo m;
        m.strName = text;
        m.strIdNo = "N-1";
        m.strPicName = "photo.jpg";
        m.baPicData = SvcTesting::FacePortrait(7);
        QCOMPARE(svcm()->FaceImport(lib, m), result);
        CFaceInfo p = m;
        p.strName = "Pic Name";
        p.strIdNo = "N-2";
        p.strPicName = text;
        QCOMPARE(svcm()->FaceImport(lib, p), result);
        std::list<CFaceInfo> after = members(lib);
        QCOMPARE(after.size(), before + (result == 0 ? 2 : 0));
        if (result == 0) {
            QCOMPARE(after.front().strName, text);
            QCOMPARE(after.back().strPicName, text);
        }

        // Member edit.
        CFaceInfo edit = members(1).front();
        const std::string oldName = edit.strName;
        edit.strName = text;
        QCOMPARE(svcm()->FaceEditInfo(1, edit), result);
        QCOMPARE(members(1).front().strName, result == 0 ? text : oldName);

        // Access-control persons: add and modify.
        const size_t people = persons().size();
        CAcsPerson add;
        add.name = text;
        QCOMPARE(svcm()->ACSPersonCtrl(ACS_PERSON_ADD, add), result);
        QCOMPARE(persons().size(), people + (result == 0 ? 1 : 0));
        CAcsPerson mod = persons().front();
        const std::string oldPerson = mod.name;
        mod.name = text;
        QCOMPARE(svcm()->ACSPersonCtrl(ACS_PERSON_MODIFY, mod), result);
        QCOMPARE(persons().front().name, result == 0 ? text : oldPerson);
    }
};

QV_TEST_CLASS(TestSvcRecordRights)
#include "tst_svc_record_rights.moc"
