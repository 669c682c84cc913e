// Live history of each user: the channels played last, oldest first.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_store.h"
#include "svc_video.h"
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

namespace {
constexpr int kHistoryCap = 64;   // channels kept per user

// Whether the logged-in user holds live view on a channel; an id the site does not know
// follows the user's rights word on that id.
bool mayView(CHN_ID chn)
{
    CChannelBean c;
    const int rights = org::readChannel(*org::snapshot(), chn, c) ? c.rights
                                                                   : org::channelRights(chn, org::deviceOfChannel(chn));
    return (rights & kRightLive) != 0;
}
} // namespace

int CServiceManager::HisAddHistoryItems(std::list<CHN_ID>& channels)
{
    SVC_ENTER("HisAddHistoryItems", static_cast<int>(channels.size()));
    if (const int refused = requireLogin())
        return refused;
    const long long user = sessionUserId();
    std::list<CHN_ID> added;
    for (CHN_ID chn : channels)
        if (chn > 0)
            added.push_back(chn);
    if (added.empty())
        return SVC_ERR_INVALID_PARAM;
    for (CHN_ID chn : added)
        if (!mayView(chn))
            return SVC_ERR_NO_PERMISSION;
    const bool ok = Store::transaction([&]() {
        for (CHN_ID chn : added) {
            // A channel already listed moves to the newest place.
            if (!Store::exec(QStringLiteral("DELETE FROM live_history WHERE user_id = ? AND chn = ?"), {user, chn}))
                return false;
            if (!Store::exec(QStringLiteral("INSERT INTO live_history (user_id, pos, chn) SELECT ?, "
                                            "COALESCE(MAX(pos), 0) + 1, ? FROM live_history WHERE user_id = ?"),
                             {user, chn, user}))
                return false;
        }
        return Store::exec(QStringLiteral("DELETE FROM live_history WHERE user_id = ? AND pos NOT IN (SELECT pos "
                                          "FROM live_history WHERE user_id = ? ORDER BY pos DESC LIMIT ?)"),
                           {user, user, kHistoryCap});
    });
    return ok ? SVC_OK : SVC_ERR_SYSTEM;
}

int CServiceManager::HisDelHistoryItem(std::set<CHN_ID>& channels)
{
    SVC_ENTER("HisDelHistoryItem", static_cast<int>(channels.size()));
    if (const int refused = requireLogin())
        return refused;
    const long long user = sessionUserId();
    const bool ok = Store::transaction([&]() {
        for (CHN_ID chn : channels)
            if (!Store::exec(QStringLiteral("DELETE FROM live_history WHERE user_id = ? AND chn = ?"), {user, chn}))
                return false;
        return true;
    });
    return ok ? SVC_OK : SVC_ERR_SYSTEM;
}
