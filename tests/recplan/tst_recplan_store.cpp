// The service's camera plans and templates: seeds, checks, rights, copy jobs and time texts.
#include "qv_test.h"
#include "CCommonUtil.h"
#include "IObserver.h"
#include "recplan_testutil.h"
#include "svc_testing_recplan.h"
#include <mutex>

using namespace recplantest;

namespace {

// Copies each schedule job report as the task window does.
class JobLog : public IObserver<CEventBean>
{
public:
    // The log receives download-group events from construction until destruction.
    JobLog() { svcm()->AttachServiceEvent(this, EVENT_GROUP_DOWNLOAD); }
    ~JobLog() override { svcm()->DetachServiceEvent(this, EVENT_GROUP_DOWNLOAD); }
    // Only events of type 69 are logged. With C equal to 2, A is the job id and B points to a
    // channel list. With C equal to 3, B points to one channel's result. The mutex guards the list
    // against concurrent calls.
    void Update(CEventBean* e) override
    {
        if (e->type != 69)
            return;
        std::lock_guard<std::mutex> lock(mutex);
        if (e->C == 2) {
            QStringList chns;
            for (CHN_ID c : *reinterpret_cast<std::list<CHN_ID>*>(e->B))
                chns << QString::number(c);
            lines << QStringLiteral("start %1: %2").arg(e->A).arg(chns.join(QLatin1Char(',')));
        } else if (e->C == 3) {
            const auto* r = reinterpret_cast<CNewSubRecplanBean*>(e->B);
            lines << QStringLiteral("%1 %2: %3").arg(r->taskId).arg(r->chnId).arg(r->result);
        }
    }
    std::mutex mutex;
    QStringList lines;
};

// The i-th date has day of month i, zero-padded to two digits, and one period from 08:00:00 to
// 24:00:00 with third value i, which the journal writes after a slash.
CPlanBean sixteenDates()
{
    CPlanBean p;
    for (int i = 1; i <= 16; ++i) {
        CExPlanBean h;
        h.nHolidayNo = i;
        h.strDate = QStringLiteral("2027-03-%1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
        h.periods[0] = period("08:00:00", "24:00:00", i);
        p.holidays.push_back(h);
    }
    return p;
}

} // namespace

class TestRecPlanStore : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetSite(); }

    void seededPlans()
    {
        CLocalRecordPlanBean p;
        QCOMPARE(svcm()->CameraGetLocalRecordPlan(102, p), 0);   // Entrance Camera: off
        QCOMPARE(p.nEnabled, 0);
        QCOMPARE(spans(p.plan.days[3].periods), QStringList{"00:00:00-24:00:00"});

        QCOMPARE(svcm()->CameraGetLocalRecordPlan(103, p), 0);   // Reception Camera: dates
        QCOMPARE(dates(p.plan), (QStringList{"2026-01-01", "2026-05-01", "2026-12-25"}));
        QCOMPARE(p.plan.holidays.back().nHolidayNo, 3);

        QCOMPARE(svcm()->CameraGetLocalRecordPlan(110, p), 0);   // Lobby Camera: storage settings
        QCOMPARE(p.nStorageSet, 1);
        // The read-only camera answers 4 but still fills the plan.
        QCOMPARE(svcm()->CameraGetLocalRecordPlan(172, p), 4);   // read-only, still given
        QCOMPARE(p.nEnabled, 1);
        QCOMPARE(svcm()->CameraGetLocalRecordPlan(113, p), 0);   // default plan
        QCOMPARE(p.nEnabled, 1);
        QVERIFY(p.nHolidayFlag != 0);
        QCOMPARE(svcm()->CameraGetLocalRecordPlan(101, p), 8);   // a recorder is no camera

        std::list<long long> ids;
        QCOMPARE(svcm()->TempQueryElement(ids), 0);
        // The four seeded template ids come back in ascending order.
        QCOMPARE(ids, (std::list<long long>{1, 2, 3, 4}));
        CPlanTemplateBean t;
        QCOMPARE(svcm()->TempGetElement(2, t), 0);
        QCOMPARE(t.name, std::string("Work Day"));
        QCOMPARE(spans(t.plan.days[1].periods), QStringList{"08:00:00-18:00:00"});
        QVERIFY(spans(t.plan.days[6].periods).isEmpty());
        QCOMPARE(svcm()->TempGetElement(4, t), 0);
        QVERIFY(t.name.empty());
    }

    void roundTrips()
    {
        CLocalRecordPlanBean p;
        QCOMPARE(svcm()->CameraGetLocalRecordPlan(113, p), 0);
        // Sixteen dates are accepted, while seventeen are refused in refusedPlans.
        p.plan = sixteenDates();
        p.plan.days[2].periods[0] = period("07:15:00", "09:00:00", 3);
        QCOMPARE(svcm()->CameraSetLocalRecordPlan(113, p), 0);
        CLocalRecordPlanBean back;
        QCOMPARE(svcm()->CameraGetLocalRecordPlan(113, back), 0);
        QVERIFY(back.plan == p.plan);
        QCOMPARE(back.plan.holidays.back().nHolidayNo, 16);
        QVERIFY(calls("CameraSetLocalRecordPlan").last().contains("d2[07:15:00-09:00:00/3]"));
        QVERIFY(calls("CameraSetLocalRecordPlan").last().contains("2027-03-16[08:00:00-24:00:00/16]"));

        // Holidays off: the dates are not kept.
        p.nHolidayFlag = 0;
        // With the holiday flag cleared, the store drops the dates on save.
        QCOMPARE(svcm()->CameraSetLocalRecordPlan(113, p), 0);
        QCOMPARE(svcm()->CameraGetLocalRecordPlan(113, back), 0);
        QVERIFY(back.plan.holidays.empty());

        CPlanTemplateBean t;
        QCOMPARE(svcm()->TempGetElement(3, t), 0);
        // A name with non-ASCII text must round-trip byte for byte.
        t.name = "夜班 Nacht";
        t.plan = sixteenDates();
        QCOMPARE(svcm()->TempModifyElement(t), 0);
        CPlanTemplateBean tb;
        QCOMPARE(svcm()->TempGetElement(3, tb), 0);
        QVERIFY(tb == t);
        CPlanTemplateInfo info;   // the alarm plans read the same store
        QCOMPARE(svcm()->TempGetInfo(3, info), 0);
        QCOMPARE(info.name, t.name);
    }

    // Each row holds one refused value. A period must start before it ends, end by 24:00:00 and be
    // written with hours, minutes and seconds. Dates must be valid, ascending and distinct, and
    // there may be at most sixteen of them.
    void refusedPlans_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("dateList");
        const QStringList none;
        QTest::newRow("start after end") << "10:00:00" << "09:00:00" << none;
        QTest::newRow("start equals end") << "08:00:00" << "08:00:00" << none;
        QTest::newRow("past the end of day") << "08:00:00" << "24:00:01" << none;
        QTest::newRow("hour 25") << "08:00:00" << "25:00:00" << none;
        QTest::newRow("no seconds") << "08:00" << "09:00:00" << none;
        QTest::newRow("invalid date") << "08:00:00" << "09:00:00" << QStringList{"2027-02-30"};
        QTest::newRow("dates out of order") << "08:00:00" << "09:00:00" << QStringList{"2027-05-01", "2027-01-01"};
        QTest::newRow("date twice") << "08:00:00" << "09:00:00" << QStringList{"2027-05-01", "2027-05-01"};
        QStringList seventeen;
        for (int i = 1; i <= 17; ++i)
            seventeen << QStringLiteral("2027-04-%1").arg(i, 2, 10, QLatin1Char('0'));
        QTest::newRow("17 dates") << "08:00:00" << "09:00:00" << seventeen;
    }

    void refusedPlans()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, dateList);
        CLocalRecordPlanBean before;
        QCOMPARE(svcm()->CameraGetLocalRecordPlan(103, before), 0);
        CLocalRecordPlanBean p = before;
        // Only Monday's slot 1 is replaced, and the seeded slot 0 stays.
        p.plan.days[1].periods[1] = period(from.toUtf8().constData(), to.toUtf8().constData());
        // With a date list, the camera's seeded dates are replaced by it; otherwise they are kept.
        if (!dateList.isEmpty()) {
            p.plan.holidays.clear();
            for (const QString& d : dateList) {
                CExPlanBean h;
                h.strDate = d.toStdString();
                p.plan.holidays.push_back(h);
            }
        }
        // The camera save and the template save both answer 2, and neither stores anything.
        QCOMPARE(svcm()->CameraSetLocalRecordPlan(103, p), 2);
        CPlanTemplateBean t;
        QCOMPARE(svcm()->TempGetElement(3, t), 0);
        const CPlanTemplateBean storedTemplate = t;
        t.plan = p.plan;
        QCOMPARE(svcm()->TempModifyElement(t), 2);

        CLocalRecordPlanBean after;
        QCOMPARE(svcm()->CameraGetLocalRecordPlan(103, after), 0);
        QVERIFY(after.plan == before.plan);
        QCOMPARE(svcm()->TempGetElement(3, t), 0);
        QVERIFY(t == storedTemplate);
    }

    void rights()
    {
        CPlanTemplateBean builtIn;
        QCOMPARE(svcm()->TempGetElement(1, builtIn), 0);
        // Template 1 answers 4 when modified.
        QCOMPARE(svcm()->TempModifyElement(builtIn), 4);
        CLocalRecordPlanBean p;
        QCOMPARE(svcm()->CameraGetLocalRecordPlan(172, p), 4);
        QCOMPARE(svcm()->CameraSetLocalRecordPlan(172, p), 4);

        resetSite(QStringLiteral("operator1"));
        QCOMPARE(svcm()->CameraGetLocalRecordPlan(103, p), 4);   // shown, not to be edited
        p.nEnabled = 0;
        // The operator's save answers 2026, and the enabled flag stays 1 when read back as admin
        // below.
        QCOMPARE(svcm()->CameraSetLocalRecordPlan(103, p), 2026);
        CPlanTemplateBean t;
        QCOMPARE(svcm()->TempGetElement(3, t), 0);
        t.name = "changed";
        QCOMPARE(svcm()->TempModifyElement(t), 2026);

        resetSite();
        QCOMPARE(svcm()->CameraGetLocalRecordPlan(103, p), 0);
        QCOMPARE(p.nEnabled, 1);
        QCOMPARE(svcm()->TempGetElement(3, t), 0);
        QCOMPARE(t.name, std::string("Night Shift"));
    }

    void copyJob()
    {
        JobLog log;
        CLocalRecordPlanBean p;
        QCOMPARE(svcm()->CameraGetLocalRecordPlan(102, p), 0);
        p.nEnabled = 1;
        p.plan.days[1].periods[0] = period("08:00:00", "12:00:00");
        std::list<long long> chns{103, 172, 101, 104};
        // CopyRecplan returns 0 at once. The per-channel results arrive later as events once
        // FinishCopyJobs runs.
        QCOMPARE(svcm()->CopyRecplan(chns, p, 0), 0);
        SvcTesting::FinishCopyJobs();
        // Four channels give one start line plus one result line each, in the order given.
        QCOMPARE(log.lines.size(), 5);
        // The job id is the second space-separated field of the start line, without its trailing
        // colon.
        const QString job = log.lines.first().section(QLatin1Char(' '), 1, 1).chopped(1);
        QCOMPARE(log.lines, (QStringList{"start " + job + ": 103,172,101,104", job + " 103: 0", job + " 172: 4",
                                         job + " 101: 8", job + " 104: 0"}));
        CLocalRecordPlanBean back;
        QCOMPARE(svcm()->CameraGetLocalRecordPlan(104, back), 0);
        QVERIFY(back.plan == p.plan);
        QCOMPARE(svcm()->CameraGetLocalRecordPlan(172, back), 4);
        // Camera 172 answered 4, so its plan was not overwritten.
        QVERIFY(back.plan != p.plan);

        // Without the recording-schedule right each row answers 2026 and nothing is stored.
        resetSite(QStringLiteral("operator1"));
        log.lines.clear();
        std::list<long long> one{103};
        QCOMPARE(svcm()->CopyRecplan(one, p, 0), 0);
        SvcTesting::FinishCopyJobs();
        // One start line and one result line are logged, and the job still returns 0.
        QCOMPARE(log.lines.size(), 2);
        QVERIFY(log.lines.last().endsWith(" 103: 2026"));
        QCOMPARE(svcm()->CameraGetLocalRecordPlan(103, back), 4);
        QVERIFY(back.plan != p.plan);
    }

    void timeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds");
        QTest::newRow("midnight") << "00:00:00" << 0;
        // The value is hours × 3600 + minutes × 60 + seconds, so 8 × 3600 + 30 × 60 + 45 = 30645.
        QTest::newRow("morning") << "08:30:45" << 30645;
        QTest::newRow("last second") << "23:59:59" << 86399;
        // 24:00:00 converts to 86400, one past the last second, so it can end a period.
        QTest::newRow("end of day") << "24:00:00" << 86400;
    }

    void timeTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        // The byte array stays alive through the call, so data() points to valid text.
        QByteArray bytes = text.toUtf8();
        QCOMPARE(CCommonUtil::TimeStringToSecCount2(bytes.data()), seconds);
        std::string back;
        // Converting the seconds back must give the same text, including 24:00:00.
        CCommonUtil::SecCountToString2(seconds, back);
        QCOMPARE(QString::fromStdString(back), text);
    }
};

QV_TEST_CLASS(TestRecPlanStore)
#include "tst_recplan_store.moc"
