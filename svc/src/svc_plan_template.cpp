// Time templates: one store for alarm plans and recording plans, read from memory.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_plan_template.h"
#include "svc_recplan.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>
#include <map>

namespace svc {
namespace plantemplate {
namespace {

// Registered under the same name and number as the seed below. The steps run in order: the second
// adds the week column, which holds recplan::planToText text and is empty for rows written before
// it existed.
SchemaRegistrar g_schemaPlanTemplate("plan_templates", 54,
                         {{"CREATE TABLE plan_templates (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                           "description TEXT NOT NULL)"},
                          {"ALTER TABLE plan_templates ADD COLUMN week TEXT NOT NULL DEFAULT ''"}});

// Guards g_loaded and both maps. Every reader and writer below, except remove, takes it before
// touching them.
QMutex g_mutexPlanTemplate;
bool g_loaded = false;
// Keyed by template id. g_weeks always holds the same ids, because both maps are filled only by
// ensureLoaded and both are cleared together.
std::map<long long, CPlanTemplateInfo> g_templates;
std::map<long long, CPlanBean> g_weeks;

// Drops the memory copy so the next caller of ensureLoaded reads the table afresh.
void invalidate()
{
    QMutexLocker lock(&g_mutexPlanTemplate);
    g_loaded = false;
    g_templates.clear();
    g_weeks.clear();
}

// Memory is invalidated first, so a copy loaded before these rows existed is not served
// afterwards. Row 4 is stored with an empty name.
SeedRegistrar g_seedPlanTemplate("plan_templates", 54, []() {
    invalidate();
    struct Row
    {
        long long id;
        const char* name;
        const char* description;
        CPlanBean week;
    };
    const Row rows[] = {
        {1, "All Day", "Armed around the clock, every day of the week.", recplan::allDay()},
        {2, "Work Day", "Armed Monday to Friday, 08:00 to 18:00.", recplan::workDay()},
        {3, "Night Shift", "Armed every day from 20:00 to 06:00.", recplan::nightShift()},
        {4, "", "A template never named.", recplan::workDay()},
    };
    for (const Row& r : rows)
        Store::exec(QStringLiteral("INSERT INTO plan_templates (id, name, description, week) VALUES (?, ?, ?, ?)"),
                    {r.id, QString::fromUtf8(r.name), QString::fromUtf8(r.description),
                     recplan::planToText(r.week)});
});

// Fills memory from the store once; caller holds the mutex.
bool ensureLoaded()
{
    // While the store is closed, g_loaded stays false and nothing is cached, so a later call
    // retries. g_loaded becomes true only after every row has been read.
    if (g_loaded)
        return true;
    if (!Store::isOpen())
        return false;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT id, name, description, week FROM plan_templates ORDER BY id")))
        return false;
    g_templates.clear();
    g_weeks.clear();
    while (q.next()) {
        CPlanTemplateInfo t;
        t.templateId = q.value(0).toLongLong();
        t.name = q.value(1).toString().toStdString();
        t.description = q.value(2).toString().toStdString();
        g_templates[t.templateId] = t;
        // g_weeks[id] creates a default plan for the id before planFromText fills it from the
        // stored text. This keeps the id sets of the two maps equal.
        recplan::planFromText(q.value(3).toString(), g_weeks[t.templateId]);
    }
    g_loaded = true;
    return true;
}

} // namespace

std::list<CPlanTemplateInfo> all()
{
    QMutexLocker lock(&g_mutexPlanTemplate);
    std::list<CPlanTemplateInfo> out;
    // A failed load gives an empty list. Map order yields ascending ids.
    if (ensureLoaded())
        for (const auto& t : g_templates)
            out.push_back(t.second);
    return out;
}

// Answers false both when the table cannot be loaded and when the id is absent.
bool find(long long id, CPlanTemplateInfo& out)
{
    QMutexLocker lock(&g_mutexPlanTemplate);
    if (!ensureLoaded())
        return false;
    auto it = g_templates.find(id);
    if (it == g_templates.end())
        return false;
    out = it->second;
    return true;
}

std::list<long long> ids()
{
    QMutexLocker lock(&g_mutexPlanTemplate);
    std::list<long long> out;
    if (ensureLoaded())
        for (const auto& t : g_templates)
            out.push_back(t.first);
    return out;
}

bool findWeek(long long id, CPlanTemplateBean& out)
{
    QMutexLocker lock(&g_mutexPlanTemplate);
    if (!ensureLoaded())
        return false;
    auto it = g_templates.find(id);
    if (it == g_templates.end())
        return false;
    out.templateId = id;
    out.name = it->second.name;
    // operator[] is safe to use here, because the id was just found in g_templates and the two
    // maps hold the same ids.
    out.plan = g_weeks[id];
    return true;
}

// Answers SVC_ERR_SYSTEM when loading fails and SVC_ERR_NOT_FOUND for an unknown id. The store is
// updated first and memory only after it succeeds, so a failed UPDATE leaves memory matching the
// table. The description is never changed here.
int storeWeek(const CPlanTemplateBean& t)
{
    QMutexLocker lock(&g_mutexPlanTemplate);
    if (!ensureLoaded())
        return SVC_ERR_SYSTEM;
    auto it = g_templates.find(t.templateId);
    if (it == g_templates.end())
        return SVC_ERR_NOT_FOUND;
    if (!Store::exec(QStringLiteral("UPDATE plan_templates SET name = ?, week = ? WHERE id = ?"),
                     {QString::fromStdString(t.name), recplan::planToText(t.plan), t.templateId}))
        return SVC_ERR_DB_OPERATE;
    it->second.name = t.name;
    g_weeks[t.templateId] = t.plan;
    return SVC_OK;
}

// Memory is invalidated whether or not the DELETE succeeded, so the next read reflects the table
// as it stands.
bool remove(long long id)
{
    const bool ok = Store::exec(QStringLiteral("DELETE FROM plan_templates WHERE id = ?"), {id});
    invalidate();
    return ok;
}

} // namespace plantemplate
} // namespace svc

using namespace svc;

// With nobody logged in the answer is SVC_OK with an empty list. The store check comes after the
// login check.
int CServiceManager::TemplateGetAll(std::list<CPlanTemplateInfo>& templates)
{
    SVC_ENTER("TemplateGetAll");
    templates.clear();
    if (!sessionLoggedIn())
        return SVC_OK;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    templates = plantemplate::all();
    return SVC_OK;
}

// No login check here. SVC_ERR_NOT_FOUND covers both an unknown id and a table that could not be
// read.
int CServiceManager::TempGetInfo(long long id, CPlanTemplateInfo& info)
{
    SVC_ENTER("TempGetInfo", id);
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    return plantemplate::find(id, info) ? SVC_OK : SVC_ERR_NOT_FOUND;
}
