// Time templates: one store for alarm plans and recording plans, read from memory.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_plan_template.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>
#include <map>

namespace svc {
namespace plantemplate {
namespace {

SchemaRegistrar g_schema("plan_templates", 54,
                         {{"CREATE TABLE plan_templates (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                           "description TEXT NOT NULL)"}});

QMutex g_mutex;
bool g_loaded = false;
std::map<long long, CPlanTemplateInfo> g_templates;

void invalidate()
{
    QMutexLocker lock(&g_mutex);
    g_loaded = false;
    g_templates.clear();
}

SeedRegistrar g_seed("plan_templates", 54, []() {
    invalidate();
    struct Row
    {
        long long id;
        const char* name;
        const char* description;
    };
    const Row rows[] = {
        {1, "All Day", "Armed around the clock, every day of the week."},
        {2, "Work Day", "Armed Monday to Friday, 08:00 to 18:00."},
        {3, "Night Shift", "Armed every day from 20:00 to 06:00."},
    };
    for (const Row& r : rows)
        Store::exec(QStringLiteral("INSERT INTO plan_templates (id, name, description) VALUES (?, ?, ?)"),
                    {r.id, QString::fromUtf8(r.name), QString::fromUtf8(r.description)});
});

// Fills memory from the store once; caller holds the mutex.
bool ensureLoaded()
{
    if (g_loaded)
        return true;
    if (!Store::isOpen())
        return false;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT id, name, description FROM plan_templates ORDER BY id")))
        return false;
    g_templates.clear();
    while (q.next()) {
        CPlanTemplateInfo t;
        t.templateId = q.value(0).toLongLong();
        t.name = q.value(1).toString().toStdString();
        t.description = q.value(2).toString().toStdString();
        g_templates[t.templateId] = t;
    }
    g_loaded = true;
    return true;
}

} // namespace

std::list<CPlanTemplateInfo> all()
{
    QMutexLocker lock(&g_mutex);
    std::list<CPlanTemplateInfo> out;
    if (ensureLoaded())
        for (const auto& t : g_templates)
            out.push_back(t.second);
    return out;
}

bool find(long long id, CPlanTemplateInfo& out)
{
    QMutexLocker lock(&g_mutex);
    if (!ensureLoaded())
        return false;
    auto it = g_templates.find(id);
    if (it == g_templates.end())
        return false;
    out = it->second;
    return true;
}

bool remove(long long id)
{
    const bool ok = Store::exec(QStringLiteral("DELETE FROM plan_templates WHERE id = ?"), {id});
    invalidate();
    return ok;
}

} // namespace plantemplate
} // namespace svc

using namespace svc;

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

int CServiceManager::TempGetInfo(long long id, CPlanTemplateInfo& info)
{
    SVC_ENTER("TempGetInfo", id);
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    return plantemplate::find(id, info) ? SVC_OK : SVC_ERR_NOT_FOUND;
}
