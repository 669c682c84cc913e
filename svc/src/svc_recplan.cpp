// Recording plans of cameras: stored week schedules, their checks and the copy jobs.
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_download.h"
#include "svc_plan_template.h"
#include "svc_recplan.h"
#include "svc_session.h"
#include "svc_store.h"
#include "svc_video.h"
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThreadPool>
#include <atomic>
#include <vector>

namespace svc {
namespace recplan {
namespace {

constexpr int kRightSchedule = 0x1000;
constexpr int kPermissionTemplates = 49;
constexpr int kMaxHolidays = 16;
constexpr int kEndOfDay = 86400;

SchemaRegistrar g_schemaRecplan("rec_plans", 49,
                         {{"CREATE TABLE rec_plans (chn INTEGER PRIMARY KEY, enabled INTEGER NOT NULL, "
                           "storage INTEGER NOT NULL, holiday INTEGER NOT NULL, src_type INTEGER NOT NULL, "
                           "disk_group INTEGER NOT NULL, read_only INTEGER NOT NULL, plan TEXT NOT NULL)"}});

// Builds a week plan whose first period is the same from..to window on every day; the other
// periods keep their defaults.
CPlanBean everyDay(const char* from, const char* to)
{
    CPlanBean p;
    for (CDayPlanBean& d : p.days) {
        d.periods[0].strStartTime = from;
        d.periods[0].strEndTime = to;
    }
    return p;
}

// Default plan of a camera: "All Day", holidays allowed.
CLocalRecordPlanBean defaultPlan()
{
    CLocalRecordPlanBean p;
    p.nEnabled = 1;
    p.nHolidayFlag = 1;
    p.storeSrc.nSrcType = 1;
    p.plan = allDay();
    return p;
}

// Writes one row per channel. The chn primary key makes INSERT OR REPLACE overwrite a channel's
// earlier plan, and the week plan goes in as the JSON text from planToText. Returns false when the
// statement fails.
bool storePlan(long long chn, const CLocalRecordPlanBean& p, bool readOnly)
{
    return Store::exec(QStringLiteral("INSERT OR REPLACE INTO rec_plans (chn, enabled, storage, holiday, src_type, "
                                      "disk_group, read_only, plan) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {chn, p.nEnabled, p.nStorageSet, p.nHolidayFlag, p.storeSrc.nSrcType, p.storeSrc.nDiskGroup,
                        readOnly ? 1 : 0, planToText(p.plan)});
}

// The stored plan of a channel, else its default; readOnly tells a seeded read-only camera.
bool readPlan(long long chn, CLocalRecordPlanBean& out, bool& readOnly)
{
    // Cleared first, so a failed query or a missing row never reports read-only.
    readOnly = false;
    QSqlQuery q(Store::db());
    if (!Store::exec(q,
                     QStringLiteral("SELECT enabled, storage, holiday, src_type, disk_group, read_only, plan "
                                    "FROM rec_plans WHERE chn = ?"),
                     {chn}))
        return false;
    // A channel with no row is not an error: it gets defaultPlan and readOnly stays false.
    if (!q.next()) {
        out = defaultPlan();
        return true;
    }
    // Reset before filling, so fields not kept in the table take their defaults rather than
    // whatever the caller passed in.
    out = CLocalRecordPlanBean();
    out.nEnabled = q.value(0).toInt();
    out.nStorageSet = q.value(1).toInt();
    out.nHolidayFlag = q.value(2).toInt();
    out.storeSrc.nSrcType = q.value(3).toInt();
    out.storeSrc.nDiskGroup = q.value(4).toInt();
    readOnly = q.value(5).toInt() != 0;
    // The result of planFromText is not tested: text that does not parse leaves an empty week plan
    // while the row still counts as read.
    planFromText(q.value(6).toString(), out.plan);
    return true;
}

// A plan as it is kept: dates numbered 1..n, none when holidays are off.
void normalise(CLocalRecordPlanBean& p)
{
    // Holiday dates are dropped entirely when the flag is off, so a plan kept with holidays off
    // never carries dates.
    if (!p.nHolidayFlag)
        p.plan.holidays.clear();
    // Numbers follow list order and replace any numbers the caller sent; three dates become 1, 2,
    // 3.
    int n = 0;
    for (CExPlanBean& h : p.plan.holidays)
        h.nHolidayNo = ++n;
}

// Entry check of a change of a channel's plan: 0, or the code to answer.
int scheduleCheck(long long chn, bool& readOnly, CLocalRecordPlanBean* stored = nullptr)
{
    // Refusals come in order from the channel lookup with the schedule right, from the store, then
    // from a read-only row. stored is filled before the read-only test, so a caller still gets the
    // current values when the answer is SVC_ERR_NOT_SUPPORTED.
    VideoChannel c;
    if (const int refused = channelFor(chn, kRightSchedule, c))
        return refused;
    CLocalRecordPlanBean current;
    if (!readPlan(chn, current, readOnly))
        return SVC_ERR_DB_OPERATE;
    if (stored)
        *stored = current;
    return readOnly ? SVC_ERR_NOT_SUPPORTED : SVC_OK;
}

QJsonArray periodsToJson(const CPlanPeriods& periods)
{
    // Each period becomes a four-element array [start, end, reserved, resource], the form
    // periodsFromJson reads back by position.
    QJsonArray out;
    for (const CPlanPeriodBean& p : periods)
        out.append(QJsonArray{QString::fromStdString(p.strStartTime), QString::fromStdString(p.strEndTime),
                              p.nReserved, p.nResource});
    return out;
}

void periodsFromJson(const QJsonArray& in, CPlanPeriods& periods)
{
    // Only as many periods as both the array and the fixed period list hold are filled. A short
    // array leaves the remaining periods untouched, and extra entries are ignored.
    for (int i = 0; i < int(periods.size()) && i < in.size(); ++i) {
        const QJsonArray a = in.at(i).toArray();
        // Missing or non-string entries fall back to 00:00:00, the unused-period value, and a
        // missing resource falls back to -1.
        periods[i].strStartTime = a.at(0).toString(QStringLiteral("00:00:00")).toStdString();
        periods[i].strEndTime = a.at(1).toString(QStringLiteral("00:00:00")).toStdString();
        periods[i].nReserved = a.at(2).toInt();
        periods[i].nResource = a.at(3).toInt(-1);
    }
}

// Seconds of a well-formed time text, -1 otherwise.
int seconds(const std::string& text)
{
    // Exactly two digits per field, so "8:00:00" or "08:00" fail the match.
    static const QRegularExpression re(QStringLiteral("^(\\d\\d):(\\d\\d):(\\d\\d)$"));
    const auto m = re.match(QString::fromStdString(text));
    if (!m.hasMatch())
        return -1;
    const int h = m.captured(1).toInt(), mi = m.captured(2).toInt(), s = m.captured(3).toInt();
    // 24:00:00 is accepted as the end of the day, giving 86400, but any other time in hour 24 is
    // not. Example: "08:30:15" gives 8*3600 + 30*60 + 15 = 30615.
    if (mi > 59 || s > 59 || h > 24 || (h == 24 && (mi || s)))
        return -1;
    return h * 3600 + mi * 60 + s;
}

bool checkPeriods(const CPlanPeriods& periods)
{
    for (const CPlanPeriodBean& p : periods) {
        const int s = seconds(p.strStartTime), e = seconds(p.strEndTime);
        if (s < 0 || e < 0)
            return false;
        // A period of 00:00:00 to 00:00:00 marks an unused slot and passes. Every other period
        // needs its start strictly before its end, so 20:00:00-24:00:00 (72000 < 86400) passes and
        // 18:00:00-08:00:00 fails.
        if (!(s == 0 && e == 0) && s >= e)
            return false;
    }
    return true;
}

QString periodsText(const CPlanPeriods& periods)
{
    QStringList parts;
    for (const CPlanPeriodBean& p : periods)
        if (p.strStartTime != "00:00:00" || p.strEndTime != "00:00:00" || p.nResource != -1)
            parts << QStringLiteral("%1-%2/%3")
                         .arg(QString::fromStdString(p.strStartTime), QString::fromStdString(p.strEndTime))
                         .arg(p.nResource);
    return parts.join(QLatin1Char(' '));
}

QThreadPool& jobPool()
{
    // Created on first use and never destroyed. With one thread, copy jobs run one after another
    // in queue order, so two copies to the same channel are stored in call order.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

// Job ids start at 1 and grow by one per copy request; the atomic keeps them distinct across
// calling threads.
std::atomic<unsigned> g_nextJob{1};

SeedRegistrar g_seedRecplan("rec_plans", 49, []() {
    // Entrance Camera off; Reception Camera with holiday dates; Lobby Camera with storage
    // settings; Level -1 Camera read-only. Other cameras read the default plan.
    CLocalRecordPlanBean off = defaultPlan();
    off.nEnabled = 0;
    storePlan(102, off, false);

    CLocalRecordPlanBean dates = defaultPlan();
    dates.plan = workDay();
    for (const char* d : {"2026-01-01", "2026-05-01", "2026-12-25"}) {
        CExPlanBean h;
        h.strDate = d;
        h.periods[0].strStartTime = "10:00:00";
        h.periods[0].strEndTime = "16:00:00";
        dates.plan.holidays.push_back(h);
    }
    // Numbers the three dates 1..3 before storing, as for every plan stored through normalise.
    normalise(dates);
    storePlan(103, dates, false);

    CLocalRecordPlanBean storage = defaultPlan();
    storage.nStorageSet = 1;
    storePlan(110, storage, false);

    // Stored with read_only set, so scheduleCheck answers SVC_ERR_NOT_SUPPORTED to every change on
    // this channel.
    storePlan(172, defaultPlan(), true);
});

} // namespace

// Key x holds strExtra. Key days holds an array of {r, p} in day order, and key holidays holds an
// array of {n, d, p}, where each p is the period array from periodsToJson. Compact output keeps
// the stored text on one line.
QString planToText(const CPlanBean& plan)
{
    QJsonArray days;
    for (const CDayPlanBean& d : plan.days)
        days.append(QJsonObject{{QStringLiteral("r"), d.nReserved}, {QStringLiteral("p"), periodsToJson(d.periods)}});
    QJsonArray holidays;
    for (const CExPlanBean& h : plan.holidays)
        holidays.append(QJsonObject{{QStringLiteral("n"), h.nHolidayNo},
                                    {QStringLiteral("d"), QString::fromStdString(h.strDate)},
                                    {QStringLiteral("p"), periodsToJson(h.periods)}});
    const QJsonObject o{{QStringLiteral("x"), QString::fromStdString(plan.strExtra)},
                        {QStringLiteral("days"), days},
                        {QStringLiteral("holidays"), holidays}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

bool planFromText(const QString& text, CPlanBean& plan)
{
    // Reset first, so a text that is not a JSON object leaves an empty plan, and keys absent from
    // the object leave their defaults.
    plan = CPlanBean();
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    plan.strExtra = o.value(QStringLiteral("x")).toString().toStdString();
    const QJsonArray days = o.value(QStringLiteral("days")).toArray();
    // Days are taken by position up to the fixed number of days; surplus entries are ignored.
    for (int i = 0; i < int(plan.days.size()) && i < days.size(); ++i) {
        const QJsonObject d = days.at(i).toObject();
        plan.days[i].nReserved = d.value(QStringLiteral("r")).toInt();
        periodsFromJson(d.value(QStringLiteral("p")).toArray(), plan.days[i].periods);
    }
    // Holidays are appended in stored order with their stored numbers and dates; nothing is
    // checked here, as checkPlan is separate.
    for (const QJsonValue& v : o.value(QStringLiteral("holidays")).toArray()) {
        const QJsonObject h = v.toObject();
        CExPlanBean e;
        e.nHolidayNo = h.value(QStringLiteral("n")).toInt();
        e.strDate = h.value(QStringLiteral("d")).toString().toStdString();
        periodsFromJson(h.value(QStringLiteral("p")).toArray(), e.periods);
        plan.holidays.push_back(e);
    }
    return true;
}

CPlanBean allDay()
{
    return everyDay("00:00:00", "24:00:00");
}

CPlanBean workDay()
{
    CPlanBean p;
    // Only days 1 to 5 get the 08:00:00-18:00:00 window; days 0 and 6 keep their default periods.
    for (int d = 1; d <= 5; ++d) {
        p.days[d].periods[0].strStartTime = "08:00:00";
        p.days[d].periods[0].strEndTime = "18:00:00";
    }
    return p;
}

CPlanBean nightShift()
{
    // Two windows per day: 00:00:00-06:00:00 in the first period and 20:00:00-24:00:00 in the
    // second.
    CPlanBean p = everyDay("00:00:00", "06:00:00");
    for (CDayPlanBean& d : p.days) {
        d.periods[1].strStartTime = "20:00:00";
        d.periods[1].strEndTime = "24:00:00";
    }
    return p;
}

int checkPlan(const CPlanBean& plan)
{
    // Checks run on the days first, then on the holiday count, then on each date in turn, and stop
    // at the first failure; every failure gives the same code.
    for (const CDayPlanBean& d : plan.days)
        if (!checkPeriods(d.periods))
            return SVC_ERR_INVALID_PARAM;
    if (int(plan.holidays.size()) > kMaxHolidays)
        return SVC_ERR_INVALID_PARAM;
    QString previous;
    for (const CExPlanBean& h : plan.holidays) {
        const QString date = QString::fromStdString(h.strDate);
        // The length test demands the zero-padded yyyy-MM-dd form, which makes the plain string
        // comparison below follow calendar order.
        if (date.size() != 10 || !QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid())
            return SVC_ERR_INVALID_PARAM;
        // Dates must rise strictly, so the list must be sorted and no date may appear twice.
        if (!previous.isEmpty() && date <= previous)
            return SVC_ERR_INVALID_PARAM;
        if (!checkPeriods(h.periods))
            return SVC_ERR_INVALID_PARAM;
        previous = date;
    }
    return SVC_OK;
}

QString planText(const CPlanBean& plan)
{
    QStringList rows;
    // One row per day named by its index, e.g. "d1[08:00:00-18:00:00/-1]", then one row per
    // holiday named by its date.
    for (int d = 0; d < int(plan.days.size()); ++d)
        rows << QStringLiteral("d%1[%2]").arg(d).arg(periodsText(plan.days[d].periods));
    for (const CExPlanBean& h : plan.holidays)
        rows << QStringLiteral("%1[%2]").arg(QString::fromStdString(h.strDate), periodsText(h.periods));
    return rows.join(QLatin1Char(' '));
}

QString planText(const CLocalRecordPlanBean& p)
{
    // Journal line: the five flags first, then the full week text from the other planText.
    return QStringLiteral("enabled=%1 storage=%2 holiday=%3 src=%4/%5 %6")
        .arg(p.nEnabled)
        .arg(p.nStorageSet)
        .arg(p.nHolidayFlag)
        .arg(p.storeSrc.nSrcType)
        .arg(p.storeSrc.nDiskGroup)
        .arg(planText(p.plan));
}

void waitJobs()
{
    // Blocks the caller until the single job thread has finished every queued copy, including the
    // raiseScheduleJob call each copy ends with.
    jobPool().waitForDone();
}

} // namespace recplan
} // namespace svc

using namespace svc;
using namespace svc::recplan;

int CCommonUtil::TimeStringToSecCount2(char* text)
{
    // Null and malformed text both give 0, the same value as midnight.
    if (!text)
        return 0;
    const int s = seconds(std::string(text));
    return s < 0 ? 0 : s;
}

int CServiceManager::CameraGetLocalRecordPlan(long long chn, CLocalRecordPlanBean& plan) const
{
    SVC_ENTER("CameraGetLocalRecordPlan", chn);
    if (!sessionLoggedIn())
        return SVC_OK;
    VideoChannel c;
    if (!videoChannel(chn, c))
        return SVC_ERR_NOT_FOUND;
    bool readOnly = false;
    CLocalRecordPlanBean stored;
    if (!readPlan(chn, stored, readOnly))
        return SVC_ERR_DB_OPERATE;
    // Normalised on the way out, so dates are hidden when the holiday flag is off and numbered
    // 1..n otherwise.
    normalise(stored);
    plan = stored;
    // plan is filled even when the answer is SVC_ERR_NOT_SUPPORTED. A read-only row, or a user
    // without the schedule right, still gets the plan but is told it cannot be changed.
    return readOnly || !(c.rights & kRightSchedule) ? SVC_ERR_NOT_SUPPORTED : SVC_OK;
}

int CServiceManager::CameraGetDefaultLocalRecordPlan(long long chn, CLocalRecordPlanBean& plan) const
{
    SVC_ENTER("CameraGetDefaultLocalRecordPlan", chn);
    if (!sessionLoggedIn())
        return SVC_OK;
    VideoChannel c;
    if (!videoChannel(chn, c))
        return SVC_ERR_NOT_FOUND;
    bool readOnly = false;
    CLocalRecordPlanBean stored;
    if (!readPlan(chn, stored, readOnly))
        return SVC_ERR_DB_OPERATE;
    // The row is read only for its storage setting, which is kept on top of the default plan.
    CLocalRecordPlanBean p = defaultPlan();
    p.nStorageSet = stored.nStorageSet;   // a property of the camera
    plan = p;
    return SVC_OK;
}

int CServiceManager::CameraSetLocalRecordPlan(long long chn, CLocalRecordPlanBean& plan) const
{
    SVC_ENTER("CameraSetLocalRecordPlan", chn, planText(plan));
    bool readOnly = false;
    CLocalRecordPlanBean stored;
    // Besides giving refusals, scheduleCheck supplies the stored row whose storage setting is
    // carried over below.
    if (const int refused = scheduleCheck(chn, readOnly, &stored))
        return refused;
    if (const int bad = checkPlan(plan.plan))
        return bad;
    CLocalRecordPlanBean p = plan;
    // The caller's storage value is ignored and taken from the stored row; holiday numbers are
    // reassigned by normalise.
    p.nStorageSet = stored.nStorageSet;
    normalise(p);
    return storePlan(chn, p, false) ? SVC_OK : SVC_ERR_DB_OPERATE;
}

int CServiceManager::CopyRecplan(std::list<long long>& chns, CLocalRecordPlanBean& plan, int flag)
{
    QStringList ids;
    for (long long c : chns)
        ids << QString::number(c);
    SVC_ENTER("CopyRecplan", ids.join(QLatin1Char(',')), planText(plan), flag);
    // The plan is checked once for all channels before anything is queued, so a bad plan stores
    // nothing.
    if (const int refused = requireLogin())
        return refused;
    if (const int bad = checkPlan(plan.plan))
        return bad;
    // Rights are those of the user who asked; the worker only stores.
    struct Row
    {
        long long chn;
        int result;
        int storageSet;
    };
    // Shared so the queued job keeps the rows alive after this call returns.
    auto rows = std::make_shared<std::vector<Row>>();
    // Each channel is checked here, on the calling thread with the caller's session. Refused
    // channels keep their refusal code and are reported, not stored.
    for (long long chn : chns) {
        bool readOnly = false;
        CLocalRecordPlanBean stored;
        const int r = scheduleCheck(chn, readOnly, &stored);
        rows->push_back(Row{chn, r, stored.nStorageSet});
    }
    const unsigned job = g_nextJob++;
    // The plan is copied into the job because the caller's reference may not outlive the return.
    const CLocalRecordPlanBean copy = plan;
    // The job stores each accepted channel with its own storage setting and turns a failed write
    // into SVC_ERR_DB_OPERATE. It then raises one event carrying every channel and its result, in
    // the order of chns.
    jobPool().start([rows, job, copy]() {
        std::list<CHN_ID> channels;
        std::vector<int> results;
        for (Row& r : *rows) {
            if (r.result == SVC_OK) {
                CLocalRecordPlanBean p = copy;
                p.nStorageSet = r.storageSet;
                normalise(p);
                if (!storePlan(r.chn, p, false))
                    r.result = SVC_ERR_DB_OPERATE;
            }
            channels.push_back(r.chn);
            results.push_back(r.result);
        }
        download::raiseScheduleJob(job, channels, results);
    });
    // SVC_OK only means the job was queued; per-channel outcomes arrive through the raised event,
    // and waitJobs waits for them.
    return SVC_OK;
}

int CServiceManager::TempQueryElement(std::list<long long>& ids) const
{
    SVC_ENTER("TempQueryElement");
    // Cleared first, so every early return leaves an empty list.
    ids.clear();
    if (!sessionLoggedIn())
        return SVC_OK;
    // A closed store is a system error rather than an empty list.
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    ids = plantemplate::ids();
    return SVC_OK;
}

int CServiceManager::TempGetElement(long long id, CPlanTemplateBean& tpl) const
{
    SVC_ENTER("TempGetElement", id);
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    // A template that is not found gives SVC_ERR_NOT_FOUND.
    return plantemplate::findWeek(id, tpl) ? SVC_OK : SVC_ERR_NOT_FOUND;
}

int CServiceManager::TempModifyElement(CPlanTemplateBean& tpl)
{
    SVC_ENTER("TempModifyElement", tpl.templateId, QString::fromStdString(tpl.name), planText(tpl.plan));
    if (const int refused = requirePermission(kPermissionTemplates))
        return refused;
    // Templates 1 and 2 cannot be changed; they are refused before the plan is checked.
    if (tpl.templateId == 1 || tpl.templateId == 2)
        return SVC_ERR_NOT_SUPPORTED;
    if (const int bad = checkPlan(tpl.plan))
        return bad;
    // A copy is stored, so the caller's template keeps its own holiday numbers while the stored
    // one is renumbered 1..n. Holidays are kept whatever their count of flags, unlike in
    // normalise.
    CPlanTemplateBean t = tpl;
    int n = 0;
    for (CExPlanBean& h : t.plan.holidays)
        h.nHolidayNo = ++n;
    return plantemplate::storeWeek(t);
}
