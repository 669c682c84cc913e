// The service's monitoring tasks and face alarms: the rules of a stored task, the task events,
// batch deletion with a result per row, and the seeded alarms with their drawn pictures.
#include "face_test_util.h"
#include "IObserver.h"
#include <QDateTime>
#include <QImage>
#include <QMutex>

using namespace facetest;

namespace {

// Counts the events of one type on group 21.
class TaskEvents : public IObserver<CEventBean>
{
public:
    // Attaches in the constructor and detaches in the destructor, so a scoped instance counts
    // events only during its lifetime.
    TaskEvents() { svcm()->AttachServiceEvent(this, EVENT_GROUP_FACE_TASK); }
    ~TaskEvents() override { svcm()->DetachServiceEvent(this, EVENT_GROUP_FACE_TASK); }
    // The mutex guards m_count because Update and count() may run on different threads.
    void Update(CEventBean* e) override
    {
        QMutexLocker lock(&m_mutex);
        // Null events and types other than 82 are ignored.
        if (e && e->type == 82)
            ++m_count;
    }
    int count()
    {
        // Waits for queued events first, so the count includes every event from calls already
        // made.
        SvcTesting::WaitEvents();
        QMutexLocker lock(&m_mutex);
        return m_count;
    }

private:
    QMutex m_mutex;
    int m_count = 0;
};

CFaceTaskInfo validTask()
{
    // A task that passes every rule in rules(): threshold 85, channel 103, which no seeded task
    // uses, and an end one hour after the start.
    CFaceTaskInfo t;
    t.nLibType = 0;
    t.lLibId = kWatchList;
    t.strTaskName = "Reception";
    t.nThreshold = 85;
    t.listChn = {103};
    t.startTime = 1704067200;
    t.endTime = 1704067200 + 3600;
    return t;
}

} // namespace

class TestFaceTaskService : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetAndLogin(); }

    void seededSite()
    {
        std::list<CFaceTaskInfo> black, white;
        // The seeded site has one task per library type.
        QCOMPARE(svcm()->FaceGetTaskList(FACE_LIB_BLACKLIST, black), 0);
        QCOMPARE(svcm()->FaceGetTaskList(FACE_LIB_WHITELIST, white), 0);
        QCOMPARE(int(black.size()), 1);
        QCOMPARE(int(white.size()), 1);
        QCOMPARE(black.front().lLibId, kBanned);
        QCOMPARE(black.front().nEnable, 1);
        QCOMPARE(white.front().nEnable, 0);
        // Channel 110 belongs to the disabled whitelist task and still counts as monitored; 103 is
        // free.
        QCOMPARE(svcm()->isFaceChnMonitor(102), 1);
        QCOMPARE(svcm()->isFaceChnMonitor(110), 1);
        QCOMPARE(svcm()->isFaceChnMonitor(103), 0);
        // Face-capable devices with several cameras, and devices without the flag.
        CDeviceBean nvr, dome;
        QCOMPARE(svcm()->DevGetElement(101, nvr), 0);
        QCOMPARE(svcm()->DevGetElement(113, dome), 0);
        // Device 113 lacks bit 4 of smartFlags, and the chn:113 row of rules expects that device
        // to be refused.
        QVERIFY(nvr.smartFlags & 4);
        QVERIFY(!(dome.smartFlags & 4));
    }

    void rules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("code");
        QTest::newRow("valid") << "" << 0;
        // Names need 1 to 20 characters; a threshold of 1 passes while 0 and 101 fail.
        QTest::newRow("empty name") << "name:" << 2;
        QTest::newRow("21 characters") << "name:abcdefghijklmnopqrstu" << 2;
        QTest::newRow("20 characters") << "name:abcdefghijklmnopqrst" << 0;
        QTest::newRow("threshold 0") << "threshold:0" << 2;
        QTest::newRow("threshold 101") << "threshold:101" << 2;
        QTest::newRow("threshold 1") << "threshold:1" << 0;
        QTest::newRow("start = end") << "equal" << 2;
        QTest::newRow("no camera") << "nochannel" << 2;
        QTest::newRow("library of the other type") << "lib:3" << 2;
        QTest::newRow("unknown library") << "lib:99" << 2;
        QTest::newRow("device without face flag") << "chn:113" << 2;
        QTest::newRow("alarm input") << "chn:alarm" << 2;
        // Camera 102 already belongs to the seeded blacklist task, so the add is refused with 2107
        // instead of 2.
        QTest::newRow("camera of another task") << "chn:102" << 2107;
        QTest::newRow("id other than -1") << "id:7" << 2;
    }
    void rules()
    {
        QFETCH(QString, field);
        QFETCH(int, code);
        CFaceTaskInfo t = validTask();
        // The text after ':' is the value; rows without ':' give an empty value, which their
        // branch does not use.
        const QString value = field.section(QLatin1Char(':'), 1);
        // The chn:alarm branch combines 0x40000002 in the upper 32 bits with 101 in the lower 32
        // bits.
        if (field.startsWith(QLatin1String("name:")))
            t.strTaskName = value.toStdString();
        else if (field.startsWith(QLatin1String("threshold:")))
            t.nThreshold = value.toInt();
        else if (field == QLatin1String("equal"))
            t.endTime = t.startTime;
        else if (field == QLatin1String("nochannel"))
            t.listChn.clear();
        else if (field.startsWith(QLatin1String("lib:")))
            t.lLibId = value.toLongLong();
        else if (field == QLatin1String("chn:alarm"))
            t.listChn = {(0x40000002LL << 32) | 101};
        else if (field.startsWith(QLatin1String("chn:")))
            t.listChn = {value.toLongLong()};
        else if (field.startsWith(QLatin1String("id:")))
            t.lTaskId = value.toLongLong();

        // Created after the task is built, so it counts only events from the add.
        TaskEvents events;
        QCOMPARE(svcm()->FaceAddTaskInfo(t), code);
        // Exactly one event on success and none on refusal.
        QCOMPARE(events.count(), code == 0 ? 1 : 0);
        std::list<CFaceTaskInfo> black;
        svcm()->FaceGetTaskList(FACE_LIB_BLACKLIST, black);
        // On success the blacklist holds the seeded task plus the new one.
        QCOMPARE(int(black.size()), code == 0 ? 2 : 1);
        if (code == 0) {
            // The new id must be above 1, the seeded task's id.
            QVERIFY(t.lTaskId > 1);
            CFaceTaskInfo back;
            QCOMPARE(svcm()->FaceGetTaskInfo(t.lTaskId, back), 0);
            QCOMPARE(back.strTaskName, t.strTaskName);
            QCOMPARE(back.listChn, t.listChn);
            QCOMPARE(back.nThreshold, t.nThreshold);
            // Channel 103 becomes monitored once the task is stored.
            QCOMPARE(svcm()->isFaceChnMonitor(103), 1);
        }
    }

    void modifyKeepsOwnCameras()
    {
        CFaceTaskInfo t;
        // Seeded task 1 holds channel 102.
        QCOMPARE(svcm()->FaceGetTaskInfo(1, t), 0);
        t.nEnable = 0;
        t.listChn.push_back(104);
        TaskEvents events;
        // The task's own camera 102 does not conflict with itself, so adding 104 succeeds.
        QCOMPARE(svcm()->FaceModifyTaskInfo(t), 0);
        QCOMPARE(events.count(), 1);
        CFaceTaskInfo back;
        QCOMPARE(svcm()->FaceGetTaskInfo(1, back), 0);
        QCOMPARE(back.nEnable, 0);
        QCOMPARE(back.listChn, (std::list<CHN_ID>{102, 104}));
        // The whitelist task's camera stays its own.
        t.listChn.push_back(110);
        // Channel 110 belongs to the whitelist task, so the change is refused with 2107.
        QCOMPARE(svcm()->FaceModifyTaskInfo(t), 2107);
        t.lTaskId = 99;
        // A task id that does not exist gives not found.
        QCOMPARE(svcm()->FaceModifyTaskInfo(t), int(SVC_ERR_NOT_FOUND));
    }

    void limitAndRights()
    {
        for (int i = 0; i < 30; ++i)
            SvcTesting::SetFaceLibInUse(kStaff, true);   // 32 tasks stored
        CFaceTaskInfo t = validTask();
        // With 32 tasks stored, a further add returns 2101.
        QCOMPARE(svcm()->FaceAddTaskInfo(t), 2101);

        SvcTesting::SetFaceLibInUse(kStaff, false);
        // Only permission 21 is removed; adding and deleting tasks are refused while 23 stays
        // granted.
        SvcTesting::SetSessionPermission(21, false);
        QCOMPARE(svcm()->SessionQueryUserPermission(21), 0);
        QCOMPARE(svcm()->SessionQueryUserPermission(23), 1);
        QCOMPARE(svcm()->FaceAddTaskInfo(t), int(SVC_ERR_NO_PERMISSION));
        std::list<CBatchTaskResult> rows{{1, 0}};
        QCOMPARE(svcm()->FaceDeleteTaskInfoList(rows), int(SVC_ERR_NO_PERMISSION));
        // Restores 21 and removes 23, then reads both back to show they change independently.
        SvcTesting::SetSessionPermission(21, true);
        SvcTesting::SetSessionPermission(23, false);
        QCOMPARE(svcm()->SessionQueryUserPermission(21), 1);
        QCOMPARE(svcm()->SessionQueryUserPermission(23), 0);
    }

    void deleteList()
    {
        CFaceTaskInfo t = validTask();
        QCOMPARE(svcm()->FaceAddTaskInfo(t), 0);
        // Makes the deletion of the new task's row fail with 2106.
        SvcTesting::FailFaceTaskDeleteRow(t.lTaskId, 2106);
        // Each row starts at -1 and receives its own result.
        std::list<CBatchTaskResult> rows{{1, -1}, {t.lTaskId, -1}, {77, -1}};
        SvcTesting::WaitEvents();   // the add's own event first
        TaskEvents events;
        // The batch returns 0 even though some rows fail, and raises a single event.
        QCOMPARE(svcm()->FaceDeleteTaskInfoList(rows), 0);
        QCOMPARE(events.count(), 1);
        auto it = rows.begin();
        QCOMPARE(it->result, 0);
        QCOMPARE((++it)->result, 2106);
        QCOMPARE((++it)->result, int(SVC_ERR_NOT_FOUND));
        CFaceTaskInfo back;
        QCOMPARE(svcm()->FaceGetTaskInfo(1, back), int(SVC_ERR_NOT_FOUND));
        QCOMPARE(svcm()->FaceGetTaskInfo(t.lTaskId, back), 0);
        // Deleting task 1 freed channel 102.
        QCOMPARE(svcm()->isFaceChnMonitor(102), 0);
    }

    void testControls()
    {
        QVERIFY(SvcTesting::SetFaceTaskEnabled(1, 2));
        const long long big = (1LL << 32) + 5;
        // Moves task 1 to an id above 32 bits.
        QVERIFY(SvcTesting::MoveFaceTask(1, big));
        CFaceTaskInfo t;
        QCOMPARE(svcm()->FaceGetTaskInfo(big, t), 0);
        QCOMPARE(t.lTaskId, big);
        QCOMPARE(t.nEnable, 2);
        // 5 is the big id's low 32 bits; not found shows that lookups do not truncate the id.
        QCOMPARE(svcm()->FaceGetTaskInfo(5, t), int(SVC_ERR_NOT_FOUND));
        // Task 1 no longer exists after the move, so enabling it fails.
        QVERIFY(!SvcTesting::SetFaceTaskEnabled(1, 0));
    }

    void alarmDetail()
    {
        CFaceAlarmLogInfo a;
        QCOMPARE(svcm()->FaceGetAlarmDetial(1, FACE_LIB_BLACKLIST, a), 0);
        QCOMPARE(a.alarmId, 1LL);
        QCOMPARE(a.similarity, 95);
        QCOMPARE(a.channelId, 102LL);
        QCOMPARE(a.alarmSource, std::string("Entrance Camera"));
        // faceRect corners are in 1/10000 of the scene's size.
        QCOMPARE(a.faceRect[0], 2500);
        QCOMPARE(a.faceRect[3], 7500);
        // Alarm 1 has a face rectangle but no face crop.
        QVERIFY(a.facePic.isEmpty());
        QImage scene;
        QVERIFY(scene.loadFromData(a.snapPic));
        QCOMPARE(scene.size(), QSize(1920, 1080));
        QVERIFY(!a.member.strName.empty());
        QVERIFY(!a.member.baPicData.isEmpty());
        // The alarm's time lies within a day of now.
        QVERIFY(qAbs(qint64(a.alarmTime) - QDateTime::currentSecsSinceEpoch()) < 86400);

        // A face crop where the face was drawn.
        QCOMPARE(svcm()->FaceGetAlarmDetial(2, FACE_LIB_BLACKLIST, a), 0);
        QImage face;
        QVERIFY(face.loadFromData(a.facePic));
        // Left 4200 and right 5400 on a 1920-wide scene give 806 and 1036; the crop is inclusive,
        // so its width is 1036 − 806 + 1 = 231.
        QCOMPARE(face.width(), int(quint32(5400) * 1920 / 10000 - quint32(4200) * 1920 / 10000 + 1));

        // An undecodable scene without face picture.
        CFaceAlarmLogInfo bad;
        QCOMPARE(svcm()->FaceGetAlarmDetial(3, FACE_LIB_BLACKLIST, bad), 0);
        QVERIFY(!bad.snapPic.isEmpty());
        QVERIFY(!scene.loadFromData(bad.snapPic));
        QVERIFY(bad.facePic.isEmpty());

        // Whitelist alarms are asked for by their own type.
        CFaceAlarmLogInfo white;
        QCOMPARE(svcm()->FaceGetAlarmDetial(6, FACE_LIB_WHITELIST, white), 0);
        QCOMPARE(white.libType, 1);
        // The requested type must match the alarm: alarm 6 under blacklist and alarm 1 under
        // whitelist are not found.
        QCOMPARE(svcm()->FaceGetAlarmDetial(6, FACE_LIB_BLACKLIST, white), int(SVC_ERR_NOT_FOUND));
        QCOMPARE(svcm()->FaceGetAlarmDetial(1, FACE_LIB_WHITELIST, white), int(SVC_ERR_NOT_FOUND));
    }
};

QV_TEST_CLASS(TestFaceTaskService)
#include "tst_face_taskservice.moc"
