// Live history of each user: the channels played last, oldest first.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QSqlQuery>

namespace svc {
namespace {

SchemaRegistrar g_schema("history", 41,
                         {{"CREATE TABLE live_history (user_id INTEGER NOT NULL, pos INTEGER NOT NULL, "
                           "chn INTEGER NOT NULL, PRIMARY KEY (user_id, pos))"}});

// The administrator has played the first video channels of the demo site.
SeedRegistrar g_seed("history", 41, []() {
    Store::exec(QStringLiteral("INSERT INTO live_history (user_id, pos, chn) "
                               "SELECT 1, ROW_NUMBER() OVER (ORDER BY id), id FROM res_channels WHERE type = 0 "
                               "ORDER BY id LIMIT 4"));
});

} // namespace
} // namespace svc

using namespace svc;

int CServiceManager::HisGetHistoryList(std::list<CHN_ID>& channels)
{
    SVC_ENTER("HisGetHistoryList");
    channels.clear();
    // Also for the user of the last login: the client saves its state after a lost login.
    const long long user = sessionLastUserId();
    if (user == 0)
        return SVC_ERR_NOT_LOGGED_IN;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT chn FROM live_history WHERE user_id = ? ORDER BY pos"), {user}))
        return SVC_ERR_SYSTEM;
    while (q.next())
        channels.push_back(q.value(0).toLongLong());
    return SVC_OK;
}

int CServiceManager::HisDelHistoryAllItems()
{
    SVC_ENTER("HisDelHistoryAllItems");
    const long long user = sessionLastUserId();
    if (user == 0)
        return SVC_ERR_NOT_LOGGED_IN;
    if (!Store::exec(QStringLiteral("DELETE FROM live_history WHERE user_id = ?"), {user}))
        return SVC_ERR_SYSTEM;
    return SVC_OK;
}
