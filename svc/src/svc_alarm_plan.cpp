// Alarm plans: a name, a time template, sound and its text, remarks and one rule per alarm
// source with the actions the source's alarms trigger.
#include "CServiceManager.h"
#include "svc_alarm_plan.h"
#include "svc_alarm_rows.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_org_store.h"
#include "svc_prepared.h"
#include "svc_plan_template.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <map>

namespace svc {
namespace alarmplan {
namespace {

// AlarmAddPlan, AlarmModifyPlan, AlarmDelPlan and AlarmEnablePlan all check this permission
// through changeAllowed.
constexpr int kPermissionAlarmConfig = 2;
constexpr int kEventPlanAdded = 70;     // also after a delete
constexpr int kEventPlanChanged = 71;   // modify and enable
// checkPlan and CheckAlarmNameExit check names against this limit through validName.
constexpr int kMaxName = 64;
// This limit is compared with std::string sizes, so it counts bytes, not characters, and applies
// to both the sound text and the remarks.
constexpr int kMaxText = 1024;
constexpr int kMaxRules = 128;

// Rules point to their plan through the plan column and are ordered by pos. There is no foreign
// key, so deleting a plan must delete its rules as well, as AlarmDelPlan does. The actions column
// holds the compact JSON built by actionsText. The index on type, sub_type and source serves the
// lookup in soundTexts.
SchemaRegistrar g_schema(
    "alarm_plans", 54,
    {{"CREATE TABLE alarm_plans (id INTEGER PRIMARY KEY AUTOINCREMENT, template INTEGER NOT NULL, "
      "enabled INTEGER NOT NULL, sound INTEGER NOT NULL, sound_text TEXT NOT NULL, name TEXT NOT NULL, "
      "remarks TEXT NOT NULL)",
      "CREATE TABLE alarm_plan_rules (id INTEGER PRIMARY KEY AUTOINCREMENT, plan INTEGER NOT NULL, "
      "pos INTEGER NOT NULL, type INTEGER NOT NULL, sub_type INTEGER NOT NULL, source INTEGER NOT NULL, "
      "actions TEXT NOT NULL)",
      "CREATE INDEX alarm_plan_rules_src ON alarm_plan_rules (type, sub_type, source)"}});

// AlarmDelPlan and AlarmEnablePlan run their per-row work through this object, and failRows passes
// on to it.
AlarmRows g_rows;

// 64-bit values travel as decimal strings.
QJsonValue big(long long v) { return QString::number(v); }
// Only a JSON string is parsed. A number or a missing key gives def, and a string that is not a
// number gives 0. Strings are used because JSON numbers are doubles, which cannot hold every
// 64-bit id exactly.
long long big(const QJsonValue& v, long long def) { return v.isString() ? v.toString().toLongLong() : def; }
QJsonValue str(const std::string& s) { return QString::fromStdString(s); }
std::string str(const QJsonValue& v) { return v.toString().toStdString(); }

// Every action kind shares these fields under the one-letter keys a, o, d and t. getBase reads
// them back with the same keys.
void putBase(QJsonObject& o, const CLinkActBean& b)
{
    o.insert(QStringLiteral("a"), big(b.actionId));
    o.insert(QStringLiteral("o"), big(b.ownerId));
    o.insert(QStringLiteral("d"), big(b.targetDevice));
    o.insert(QStringLiteral("t"), b.actionType);
}

// A missing id, owner or target device reads as -1, and a missing type reads as 0.
void getBase(const QJsonObject& o, CLinkActBean& b)
{
    b.actionId = big(o.value(QStringLiteral("a")), -1);
    b.ownerId = big(o.value(QStringLiteral("o")), -1);
    b.targetDevice = big(o.value(QStringLiteral("d")), -1);
    b.actionType = o.value(QStringLiteral("t")).toInt();
}

// The eight arrays are always written, even when empty, so every stored rule has the same shape
// for readActions. Wall actions carry only a task and seconds and do not use putBase.
QString actionsText(const CAlarmLinkRule& r)
{
    QJsonObject root;
    QJsonArray walls, presets, lives, switches, tvwalls, kts, stores, texts;
    for (const CLinkWallBean& w : r.wallActions) {
        QJsonObject o;
        o.insert(QStringLiteral("task"), big(w.taskId));
        o.insert(QStringLiteral("s"), w.playSeconds);
        walls.append(o);
    }
    for (const CLinkPresetBean& p : r.presetActions) {
        QJsonObject o;
        putBase(o, p);
        o.insert(QStringLiteral("c"), big(p.linkChannel));
        o.insert(QStringLiteral("p"), p.presetNo);
        o.insert(QStringLiteral("x1"), str(p.text1));
        o.insert(QStringLiteral("x2"), str(p.text2));
        presets.append(o);
    }
    for (const CLinkLiveBean& l : r.liveActions) {
        QJsonObject o;
        putBase(o, l);
        o.insert(QStringLiteral("c"), big(l.linkChannel));
        o.insert(QStringLiteral("s"), l.playSeconds);
        o.insert(QStringLiteral("x1"), str(l.text));
        lives.append(o);
    }
    for (const CLinkSwitchBean& s : r.switchActions) {
        QJsonObject o;
        putBase(o, s);
        o.insert(QStringLiteral("c"), big(s.linkChannel));
        o.insert(QStringLiteral("v"), s.value);
        o.insert(QStringLiteral("x1"), str(s.text1));
        o.insert(QStringLiteral("x2"), str(s.text2));
        switches.append(o);
    }
    for (const CLinkTvwallBean& t : r.tvwallActions) {
        QJsonObject o;
        putBase(o, t);
        o.insert(QStringLiteral("v"), big(t.value));
        tvwalls.append(o);
    }
    for (const CLinkKTTvwallBean& k : r.ktTvwallActions) {
        QJsonObject o;
        putBase(o, k);
        o.insert(QStringLiteral("v1"), big(k.value1));
        o.insert(QStringLiteral("v2"), big(k.value2));
        o.insert(QStringLiteral("v3"), k.value3);
        kts.append(o);
    }
    for (const CLinkStoreBean& s : r.storeActions) {
        QJsonObject o;
        putBase(o, s);
        stores.append(o);
    }
    for (const std::string& t : r.texts)
        texts.append(str(t));
    root.insert(QStringLiteral("wall"), walls);
    root.insert(QStringLiteral("preset"), presets);
    root.insert(QStringLiteral("live"), lives);
    root.insert(QStringLiteral("switch"), switches);
    root.insert(QStringLiteral("tvwall"), tvwalls);
    root.insert(QStringLiteral("kt"), kts);
    root.insert(QStringLiteral("store"), stores);
    root.insert(QStringLiteral("texts"), texts);
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

// Actions are appended to the rule's lists, which are never cleared here, so callers pass a
// freshly made rule. Text that is not a JSON object gives an empty root, and the rule then gets no
// actions.
void readActions(const QString& text, CAlarmLinkRule& r)
{
    const QJsonObject root = QJsonDocument::fromJson(text.toUtf8()).object();
    for (const QJsonValue& v : root.value(QStringLiteral("wall")).toArray()) {
        const QJsonObject o = v.toObject();
        CLinkWallBean w;
        w.taskId = big(o.value(QStringLiteral("task")), 0);
        w.playSeconds = o.value(QStringLiteral("s")).toInt();
        r.wallActions.push_back(w);
    }
    for (const QJsonValue& v : root.value(QStringLiteral("preset")).toArray()) {
        const QJsonObject o = v.toObject();
        CLinkPresetBean p;
        getBase(o, p);
        p.linkChannel = big(o.value(QStringLiteral("c")), 0);
        p.presetNo = o.value(QStringLiteral("p")).toInt();
        p.text1 = str(o.value(QStringLiteral("x1")));
        p.text2 = str(o.value(QStringLiteral("x2")));
        r.presetActions.push_back(p);
    }
    for (const QJsonValue& v : root.value(QStringLiteral("live")).toArray()) {
        const QJsonObject o = v.toObject();
        CLinkLiveBean l;
        getBase(o, l);
        l.linkChannel = big(o.value(QStringLiteral("c")), 0);
        l.playSeconds = o.value(QStringLiteral("s")).toInt();
        l.text = str(o.value(QStringLiteral("x1")));
        r.liveActions.push_back(l);
    }
    for (const QJsonValue& v : root.value(QStringLiteral("switch")).toArray()) {
        const QJsonObject o = v.toObject();
        CLinkSwitchBean s;
        getBase(o, s);
        s.linkChannel = big(o.value(QStringLiteral("c")), 0);
        // A missing switch value reads as -1, while the other missing numbers in this function
        // read as 0.
        s.value = o.value(QStringLiteral("v")).toInt(-1);
        s.text1 = str(o.value(QStringLiteral("x1")));
        s.text2 = str(o.value(QStringLiteral("x2")));
        r.switchActions.push_back(s);
    }
    for (const QJsonValue& v : root.value(QStringLiteral("tvwall")).toArray()) {
        const QJsonObject o = v.toObject();
        CLinkTvwallBean t;
        getBase(o, t);
        t.value = big(o.value(QStringLiteral("v")), 0);
        r.tvwallActions.push_back(t);
    }
    for (const QJsonValue& v : root.value(QStringLiteral("kt")).toArray()) {
        const QJsonObject o = v.toObject();
        CLinkKTTvwallBean k;
        getBase(o, k);
        k.value1 = big(o.value(QStringLiteral("v1")), 0);
        k.value2 = big(o.value(QStringLiteral("v2")), 0);
        k.value3 = o.value(QStringLiteral("v3")).toInt();
        r.ktTvwallActions.push_back(k);
    }
    for (const QJsonValue& v : root.value(QStringLiteral("store")).toArray()) {
        CLinkStoreBean s;
        getBase(v.toObject(), s);
        r.storeActions.push_back(s);
    }
    for (const QJsonValue& v : root.value(QStringLiteral("texts")).toArray())
        r.texts.push_back(str(v));
}

// Login is checked before permission, so a caller who is not logged in gets SVC_ERR_NOT_LOGGED_IN
// even without the permission.
int changeAllowed()
{
    if (!sessionLoggedIn())
        return SVC_ERR_NOT_LOGGED_IN;
    if (!sessionHasPermission(kPermissionAlarmConfig))
        return SVC_ERR_NO_PERMISSION;
    return SVC_OK;
}

bool exists(long long id)
{
    QSqlQuery q(Store::db());
    return Store::exec(q, QStringLiteral("SELECT 1 FROM alarm_plans WHERE id = ?"), {id}) && q.next();
}

// Id of another plan with this name, 0 when none (-1 on a store failure).
long long nameOwner(const QString& name, long long self)
{
    // Callers pass -1 as self for a plan that is not stored yet, so every stored plan counts as
    // another plan.
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT id FROM alarm_plans WHERE name = ? AND id <> ?"), {name, self}))
        return -1;
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Name, texts, template and rule count of a plan to store; 0 when it may be stored.
int checkPlan(const CAlarmPlanBean& plan, long long self)
{
    // Checks run in order and the first failure is returned: name, text lengths, rule count, then
    // name owner and template, which need the store. Example: a sound text of 1025 bytes returns
    // SVC_ERR_RANGE before any query runs.
    const QString name = QString::fromStdString(plan.name);
    if (!validName(name, kMaxName))
        return SVC_ERR_INVALID_PARAM;
    if (plan.soundText.size() > static_cast<size_t>(kMaxText) || plan.remarks.size() > static_cast<size_t>(kMaxText))
        return SVC_ERR_RANGE;
    if (plan.rules.size() > static_cast<size_t>(kMaxRules))
        return SVC_ERR_RANGE;
    const long long owner = nameOwner(name, self);
    if (owner < 0)
        return SVC_ERR_SYSTEM;
    if (owner > 0)
        return SVC_ERR_NAME_EXISTS;
    CPlanTemplateInfo t;
    if (!plantemplate::find(plan.templateId, t))
        return SVC_ERR_NOT_FOUND;
    return SVC_OK;
}

// Replaces all of a plan's rules. It deletes them, then inserts the list in order with pos 0, 1, 2
// and so on. A failure part way leaves the plan with only some of its rules, so AlarmAddPlan and
// AlarmModifyPlan call it inside a transaction. New rule ids are written back into the list.
bool writeRules(long long planId, std::list<CAlarmLinkRule>& rules)
{
    if (!Store::exec(QStringLiteral("DELETE FROM alarm_plan_rules WHERE plan = ?"), {planId}))
        return false;
    int pos = 0;
    for (CAlarmLinkRule& r : rules) {
        // A rule keeps its id unless it is new or the id belongs to another plan's rule.
        bool keepId = r.ruleId > 0;
        if (keepId) {
            QSqlQuery q(Store::db());
            if (!Store::exec(q, QStringLiteral("SELECT 1 FROM alarm_plan_rules WHERE id = ?"), {r.ruleId}))
                return false;
            // The plan's own rules were deleted just above, so a row that still has this id
            // belongs to another plan. The id is then dropped and a new one is assigned.
            keepId = !q.next();
        }
        QSqlQuery q(Store::db());
        const QString actions = actionsText(r);
        const bool ok = keepId
            ? Store::exec(q, QStringLiteral("INSERT INTO alarm_plan_rules (id, plan, pos, type, sub_type, source, actions) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {r.ruleId, planId, pos, r.src.alarmType, r.src.subType, r.src.sourceId, actions})
            : Store::exec(q, QStringLiteral("INSERT INTO alarm_plan_rules (plan, pos, type, sub_type, source, actions) "
                                            "VALUES (?, ?, ?, ?, ?, ?)"),
                          {planId, pos, r.src.alarmType, r.src.subType, r.src.sourceId, actions});
        if (!ok)
            return false;
        // The id assigned by the insert goes back into the caller's list, so AlarmAddPlan and
        // AlarmModifyPlan return the stored ids.
        if (!keepId)
            r.ruleId = q.lastInsertId().toLongLong();
        ++pos;
    }
    return true;
}

// A seeded rule has its source set and every action list empty.
CAlarmLinkRule seedRule(const CAlarmSrcBean& src)
{
    CAlarmLinkRule r;
    r.src = src;
    return r;
}

// Two demo plans: motion on Lobby Camera and NVR Main going offline announced on work days,
// and a switched-off night plan for a door.
SeedRegistrar g_seed("alarm_plans", 54, []() {
    // Failed rows are reset before the demo plans are written.
    clearTestState();
    CAlarmPlanBean entrance;
    entrance.templateId = 2;
    entrance.enabled = 1;
    entrance.soundEnabled = 1;
    entrance.soundText = "Alarm at ${3} on ${1}";
    entrance.name = "Entrance Motion";
    entrance.remarks = "Front entrance during office hours";
    {
        CAlarmLinkRule lobby = seedRule(CAlarmSrcBean{501, 0, 110});
        CLinkLiveBean live;
        live.linkChannel = 112;
        live.actionType = 1;
        live.playSeconds = 30;
        lobby.liveActions.push_back(live);
        CLinkPresetBean preset;
        preset.linkChannel = 113;
        preset.presetNo = 1;
        lobby.presetActions.push_back(preset);
        CLinkTvwallBean tv;
        tv.actionId = 9001;
        tv.value = 42;
        lobby.tvwallActions.push_back(tv);
        lobby.texts.push_back("carried text");
        entrance.rules.push_back(lobby);
        CAlarmLinkRule nvr = seedRule(CAlarmSrcBean{19, 0, 101});
        CLinkSwitchBean out;
        // The switch target is a channel found through org::furtherChannelId rather than a fixed
        // number.
        out.linkChannel = org::furtherChannelId(101, 4);
        nvr.switchActions.push_back(out);
        entrance.rules.push_back(nvr);
    }
    CAlarmPlanBean doors;
    doors.templateId = 3;
    doors.name = "Night Doors";
    doors.soundText = "${2} opened at ${3}";
    doors.rules.push_back(seedRule(CAlarmSrcBean{801, 100401, org::furtherChannelId(141, 1)}));
    // Each plan is inserted and then its rules under the new plan id. A failed plan insert stops
    // seeding, so the remaining plans are not written.
    for (CAlarmPlanBean* p : {&entrance, &doors}) {
        QSqlQuery q(Store::db());
        if (!Store::exec(q, QStringLiteral("INSERT INTO alarm_plans (template, enabled, sound, sound_text, name, remarks) "
                                           "VALUES (?, ?, ?, ?, ?, ?)"),
                         {p->templateId, p->enabled, p->soundEnabled, QString::fromStdString(p->soundText),
                          QString::fromStdString(p->name), QString::fromStdString(p->remarks)}))
            return;
        writeRules(q.lastInsertId().toLongLong(), p->rules);
    }
});

} // namespace

// Returns the sound texts of enabled plans with sound on that have a rule for this alarm's type,
// sub-type and source, in plan id order. The list is empty when the store is closed, the statement
// cannot be prepared or the query fails.
std::list<std::string> soundTexts(const CAlarmBean& alarm)
{
    std::list<std::string> out;
    if (!Store::isOpen())
        return out;
    // Only alarm panel and door access alarms match on sub-type. Every other type is looked up
    // with sub-type 0, so rules for those types must be stored with sub_type 0 to match.
    const int sub = (alarm.alarmType == ALARM_TYPE_ALARM_PANEL || alarm.alarmType == ALARM_TYPE_DOOR_ACCESS) ? alarm.subType : 0;
    // Asked for every alarm reported: kept prepared.
    QSqlQuery* q = preparedStatement(QStringLiteral(
        "SELECT p.sound_text FROM alarm_plans p WHERE p.enabled <> 0 AND p.sound <> 0 "
        "AND EXISTS (SELECT 1 FROM alarm_plan_rules r WHERE r.plan = p.id AND r.type = ? "
        "AND r.sub_type = ? AND r.source = ?) ORDER BY p.id"));
    if (!q)
        return out;
    q->bindValue(0, alarm.alarmType);
    q->bindValue(1, sub);
    q->bindValue(2, alarm.sourceId);
    if (q->exec()) {
        while (q->next())
            out.push_back(q->value(0).toString().toStdString());
    } else {
        log(4, QStringLiteral("Alarm plan sound texts not read: %1").arg(q->lastError().text()));
    }
    // The result is released on both paths so the prepared statement can be bound and run again on
    // the next alarm.
    q->finish();
    return out;
}

// Adds a wall action to the first rule, by pos, of the plan with this name. Nothing happens when
// the plan or its rule is not found. The rule's actions are read, extended and written back as a
// whole.
void addSeedWallAction(const char* planName, long long taskId, int seconds)
{
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT r.id, r.actions FROM alarm_plan_rules r JOIN alarm_plans p ON p.id = r.plan "
                                       "WHERE p.name = ? ORDER BY r.pos LIMIT 1"),
                     {QString::fromUtf8(planName)})
        || !q.next())
        return;
    CAlarmLinkRule rule;
    readActions(q.value(1).toString(), rule);
    CLinkWallBean wall;
    wall.taskId = taskId;
    wall.playSeconds = seconds;
    rule.wallActions.push_back(wall);
    Store::exec(QStringLiteral("UPDATE alarm_plan_rules SET actions = ? WHERE id = ?"),
                {actionsText(rule), q.value(0).toLongLong()});
}

void failRows(const std::set<long long>& ids, int code)
{
    g_rows.failRows(ids, code);
}

void clearTestState()
{
    failRows({}, 0);
}

} // namespace alarmplan
} // namespace svc

using namespace svc;
using namespace svc::alarmplan;

// A caller who is not logged in gets SVC_OK and an empty list. Only plan columns are read; rules
// are returned by AlarmGetPlan alone.
int CServiceManager::AlarmGetAllPlans(std::list<CAlarmPlanInfo>& plans)
{
    SVC_ENTER("AlarmGetAllPlans");
    plans.clear();
    if (!sessionLoggedIn())
        return SVC_OK;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT id, template, enabled, sound, sound_text, name, remarks FROM alarm_plans "
                                       "ORDER BY id")))
        return SVC_ERR_DB_OPERATE;
    while (q.next()) {
        CAlarmPlanInfo p;
        p.planId = q.value(0).toLongLong();
        p.templateId = q.value(1).toLongLong();
        p.enabled = q.value(2).toInt();
        p.soundEnabled = q.value(3).toInt();
        p.soundText = q.value(4).toString().toStdString();
        p.name = q.value(5).toString().toStdString();
        p.remarks = q.value(6).toString().toStdString();
        plans.push_back(p);
    }
    return SVC_OK;
}

int CServiceManager::AlarmGetPlan(long long id, CAlarmPlanBean& plan)
{
    SVC_ENTER("AlarmGetPlan", id);
    // Unlike AlarmGetAllPlans, a caller who is not logged in is refused here.
    if (const int refused = requireLogin())
        return refused;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT template, enabled, sound, sound_text, name, remarks FROM alarm_plans "
                                       "WHERE id = ?"),
                     {id}))
        return SVC_ERR_DB_OPERATE;
    if (!q.next())
        return SVC_ERR_NOT_FOUND;
    CAlarmPlanBean p;
    p.planId = id;
    p.templateId = q.value(0).toLongLong();
    p.enabled = q.value(1).toInt();
    p.soundEnabled = q.value(2).toInt();
    p.soundText = q.value(3).toString().toStdString();
    p.name = q.value(4).toString().toStdString();
    p.remarks = q.value(5).toString().toStdString();
    QSqlQuery r(Store::db());
    if (!Store::exec(r, QStringLiteral("SELECT id, type, sub_type, source, actions FROM alarm_plan_rules WHERE plan = ? "
                                       "ORDER BY pos"),
                     {id}))
        return SVC_ERR_DB_OPERATE;
    while (r.next()) {
        CAlarmLinkRule rule;
        rule.ruleId = r.value(0).toLongLong();
        rule.src.alarmType = r.value(1).toInt();
        rule.src.subType = r.value(2).toInt();
        rule.src.sourceId = r.value(3).toLongLong();
        readActions(r.value(4).toString(), rule);
        p.rules.push_back(rule);
    }
    // The caller's plan is replaced only after both queries succeed, so on any error it is left as
    // it was.
    plan = p;
    return SVC_OK;
}

int CServiceManager::AlarmAddPlan(CAlarmPlanBean& plan)
{
    SVC_ENTER("AlarmAddPlan", plan.name, plan.templateId, static_cast<long long>(plan.rules.size()));
    if (const int denied = changeAllowed())
        return denied;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    // -1 as self makes any stored plan with the same name a conflict.
    if (const int refused = checkPlan(plan, -1))
        return refused;
    long long newId = -1;
    // A copy of the rules is written, so the caller's plan changes only after the transaction
    // succeeds.
    std::list<CAlarmLinkRule> rules = plan.rules;
    const bool ok = Store::transaction([&]() {
        QSqlQuery q(Store::db());
        if (!Store::exec(q, QStringLiteral("INSERT INTO alarm_plans (template, enabled, sound, sound_text, name, remarks) "
                                           "VALUES (?, ?, ?, ?, ?, ?)"),
                         {plan.templateId, plan.enabled ? 1 : 0, plan.soundEnabled ? 1 : 0,
                          QString::fromStdString(plan.soundText), QString::fromStdString(plan.name),
                          QString::fromStdString(plan.remarks)}))
            return false;
        newId = q.lastInsertId().toLongLong();
        // Every rule gets a new id on add, even when the caller supplied one.
        for (CAlarmLinkRule& r : rules)
            r.ruleId = -1;
        return writeRules(newId, rules);
    });
    if (!ok)
        return SVC_ERR_DB_OPERATE;
    plan.planId = newId;
    plan.rules = rules;
    // The event carries the new plan's id.
    raiseEvent(EVENT_GROUP_ALARM_PLAN, CEventBean(kEventPlanAdded, newId));
    return SVC_OK;
}

int CServiceManager::AlarmModifyPlan(long long id, CAlarmPlanBean& plan)
{
    SVC_ENTER("AlarmModifyPlan", id, plan.name, plan.templateId, static_cast<long long>(plan.rules.size()));
    if (const int denied = changeAllowed())
        return denied;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    // The id is checked before checkPlan, so a missing plan reports SVC_ERR_NOT_FOUND rather than
    // a name or template error.
    if (!exists(id))
        return SVC_ERR_NOT_FOUND;
    // Passing the plan's own id lets it keep its current name.
    if (const int refused = checkPlan(plan, id))
        return refused;
    std::list<CAlarmLinkRule> rules = plan.rules;
    const bool ok = Store::transaction([&]() {
        // The plan row and its rules change in one transaction. writeRules runs only when the
        // update succeeded.
        return Store::exec(QStringLiteral("UPDATE alarm_plans SET template = ?, enabled = ?, sound = ?, sound_text = ?, "
                                          "name = ?, remarks = ? WHERE id = ?"),
                           {plan.templateId, plan.enabled ? 1 : 0, plan.soundEnabled ? 1 : 0,
                            QString::fromStdString(plan.soundText), QString::fromStdString(plan.name),
                            QString::fromStdString(plan.remarks), id})
            && writeRules(id, rules);
    });
    if (!ok)
        return SVC_ERR_DB_OPERATE;
    plan.planId = id;
    plan.rules = rules;
    raiseEvent(EVENT_GROUP_ALARM_PLAN, CEventBean(kEventPlanChanged, id));
    return SVC_OK;
}

int CServiceManager::AlarmDelPlan(std::list<CBatchTaskResult>& rows)
{
    SVC_ENTER("AlarmDelPlan", AlarmRows::args(rows));
    if (const int denied = changeAllowed())
        return denied;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    // Each id is deleted in a transaction of its own, rules first and then the plan row. A failure
    // undoes only that id.
    const bool changed = g_rows.apply(rows, exists, [](long long id) {
        return Store::transaction([id]() {
            return Store::exec(QStringLiteral("DELETE FROM alarm_plan_rules WHERE plan = ?"), {id})
                && Store::exec(QStringLiteral("DELETE FROM alarm_plans WHERE id = ?"), {id});
        });
    });
    // One event without a plan id covers the whole batch. It is raised only when at least one row
    // changed.
    if (changed)
        raiseEvent(EVENT_GROUP_ALARM_PLAN, CEventBean(kEventPlanAdded));
    return SVC_OK;
}

int CServiceManager::AlarmEnablePlan(int enable, std::list<CBatchTaskResult>& rows)
{
    SVC_ENTER("AlarmEnablePlan", enable, AlarmRows::args(rows));
    if (const int denied = changeAllowed())
        return denied;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    const bool changed = g_rows.apply(rows, exists, [enable](long long id) {
        // Any nonzero enable is stored as 1.
        return Store::exec(QStringLiteral("UPDATE alarm_plans SET enabled = ? WHERE id = ?"), {enable ? 1 : 0, id});
    });
    if (changed)
        raiseEvent(EVENT_GROUP_ALARM_PLAN, CEventBean(kEventPlanChanged));
    return SVC_OK;
}

// This check does not require a login. The plan's own id is excluded, so an edited plan that keeps
// its name passes.
int CServiceManager::CheckAlarmNameExit(const CAlarmPlanInfo& info)
{
    SVC_ENTER("CheckAlarmNameExit", info.planId, info.name);
    const QString name = QString::fromStdString(info.name);
    if (!validName(name, kMaxName))
        return SVC_ERR_INVALID_PARAM;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    const long long owner = nameOwner(name, info.planId);
    // A store failure here returns SVC_ERR_DB_OPERATE, whereas checkPlan reports the same case as
    // SVC_ERR_SYSTEM.
    if (owner < 0)
        return SVC_ERR_DB_OPERATE;
    return owner > 0 ? SVC_ERR_NAME_EXISTS : SVC_OK;
}
