// Saved views: the built-in default views (kind 0, ids 1-5) and the operators' own views.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QSqlQuery>

namespace svc {
namespace {

// Event code raised on EVENT_GROUP_VIEW after each successful add or change; ViewDelElements
// raises it once per batch, and only when at least one row was deleted.
constexpr int kEventViews = 59;
constexpr int kDefaultKind = 0;
constexpr int kOwnKind = 1;
// Returned by ViewAddElement and ViewModifyElement when nameTaken finds a clash. This keeps a
// clash apart from SVC_ERR_SYSTEM, which reports store failures.
constexpr int kErrViewNameExists = 2027;
// Pane indexes must lie in 0..63; validPanes rejects a map holding any key outside that range,
// e.g. 64 or -1.
constexpr int kMaxPanes = 64;
// Permission number checked by viewChangeAllowed before any add, change or delete.
constexpr int kPermViews = 9;
constexpr int kMaxViewName = 63;       // the longest name the view name dialogs accept
// Owner id written into the seeded own views 6-8; it equals the owner that the schema's UPDATE
// gives to kind-1 rows already present.
constexpr long long kSeedOwner = 1;    // the first administrator

// The first statement list creates views and view_panes, where a pane row is keyed by (view_id,
// pane). The second list adds the owner column, which stays 0 for default views and is set to 1
// for own views already present.
SchemaRegistrar g_schema("views", 42,
                         {{"CREATE TABLE views (id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, layout INTEGER NOT NULL, "
                           "name TEXT NOT NULL, remark TEXT NOT NULL DEFAULT '')",
                           "CREATE TABLE view_panes (view_id INTEGER NOT NULL, pane INTEGER NOT NULL, kind INTEGER NOT NULL, "
                           "seq_id INTEGER NOT NULL, chn INTEGER NOT NULL, stream INTEGER NOT NULL, preset INTEGER NOT NULL, "
                           "code TEXT NOT NULL, PRIMARY KEY (view_id, pane))"},
                          // Own views belong to the user who saved them (the seeded ones to the administrator).
                          {"ALTER TABLE views ADD COLUMN owner INTEGER NOT NULL DEFAULT 0",
                           "UPDATE views SET owner = 1 WHERE kind = 1"}});

bool insertPanes(long long viewId, const std::map<int, CViewRes>& panes)
{
    // Each map entry becomes one row with the map key as the pane index. The loop stops at the
    // first failed insert and returns false, leaving earlier rows in place; ViewAddElement and
    // ViewModifyElement call it inside Store::transaction and return its result from the lambda.
    for (const auto& kv : panes) {
        const CViewRes& r = kv.second;
        // A pane is empty when it holds kind 0 and no positive channel id; a pane of any other
        // kind is stored even with channel 0.
        if (r.kind == 0 && r.channelId <= 0)
            continue;   // empty panes are not stored
        if (!Store::exec(QStringLiteral("INSERT INTO view_panes (view_id, pane, kind, seq_id, chn, stream, preset, code) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {viewId, kv.first, r.kind, r.seqId, r.channelId, r.stream, r.preset,
                          QString::fromStdString(r.deviceCode)}))
            return false;
    }
    return true;
}

// Built-in views fill their panes from the device groups when played; two own views.
SeedRegistrar g_seed("views", 42, []() {
    // Default views get no pane rows. Kind 0 marks them, so ViewModifyElement and ViewDelElements
    // refuse them with SVC_ERR_NOT_SUPPORTED.
    const struct
    {
        int id;
        int layout;
        const char* name;
    } defaults[] = {{1, 0, "1-Split"}, {2, 3, "4-Split"}, {3, 11, "9-Split"}, {4, 15, "16-Split"}, {5, 17, "25-Split"}};
    for (const auto& d : defaults)
        Store::exec(QStringLiteral("INSERT INTO views (id, kind, layout, name) VALUES (?, ?, ?, ?)"),
                    {d.id, kDefaultKind, d.layout, QString::fromLatin1(d.name)});

    // Own views keep explicit ids 6-8 so the seeded pane rows below can name them directly.
    Store::exec(QStringLiteral("INSERT INTO views (id, kind, layout, name, remark, owner) VALUES (6, 1, 3, 'Entrances', "
                               "'Doors and parking', ?)"),
                {kSeedOwner});
    std::map<int, CViewRes> entrances;
    const CHN_ID entranceChannels[] = {102, 110, 170, 172};
    for (int i = 0; i < 4; ++i) {
        entrances[i].channelId = entranceChannels[i];
        // The device code is "QVD" plus the channel id zero-padded to six digits, e.g. channel 102
        // gives "QVD000102".
        entrances[i].deviceCode = QStringLiteral("QVD%1").arg(entranceChannels[i], 6, 10, QLatin1Char('0')).toStdString();
    }
    // Only pane 1 (channel 110) gets stream 0; the others keep the default stream of CViewRes.
    entrances[1].stream = 0;
    insertPanes(6, entrances);

    Store::exec(QStringLiteral("INSERT INTO views (id, kind, layout, name, remark, owner) VALUES (7, 1, 17, 'Site Overview', '', ?)"),
                {kSeedOwner});
    std::map<int, CViewRes> overview;
    const CHN_ID overviewChannels[] = {102, 103, 104, 110, 111, 112, 113, 114, 115, 116, 121, 170, 172, 173, 150, 152};
    int pane = 0;
    // The 16 channels fill panes 0-15 in array order. Panes 16-19 get no map entry and so no row,
    // and pane 20 below carries the sequence.
    for (CHN_ID c : overviewChannels)
        overview[pane++].channelId = c;
    overview[20].kind = 1;   // a sequence resource in the last row
    overview[20].seqId = 1;
    insertPanes(7, overview);

    // A view on the second channel of a two-channel camera, found through its device code.
    Store::exec(QStringLiteral("INSERT INTO views (id, kind, layout, name, remark, owner) VALUES (8, 1, 0, 'Dual Lens', '', ?)"),
                {kSeedOwner});
    std::map<int, CViewRes> dual;
    // The pane's channel comes from org::furtherChannelId for device 112 and index 1, while the
    // device code names device 112 itself.
    dual[0].channelId = org::furtherChannelId(112, 1);
    dual[0].deviceCode = "QVD000112";
    insertPanes(8, dual);
});

bool validLayout(int layout)
{
    // Accepts 0..20 inclusive; the seeded layouts 0, 3, 11, 15 and 17 all lie inside.
    return layout >= 0 && layout <= 20;
}

bool validPanes(const std::map<int, CViewRes>& panes)
{
    // Only the keys are checked; pane contents are stored as given.
    for (const auto& kv : panes)
        if (kv.first < 0 || kv.first >= kMaxPanes)
            return false;
    return true;
}

bool readPanes(long long viewId, std::map<int, CViewRes>& panes)
{
    // Pane rows are merged into the caller's map by index; the map is not cleared first. Returns
    // false only when the query fails, so a view without panes gives true and adds nothing.
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT pane, kind, seq_id, chn, stream, preset, code FROM view_panes "
                                       "WHERE view_id = ? ORDER BY pane"),
                     {viewId}))
        return false;
    while (q.next()) {
        CViewRes r;
        r.kind = q.value(1).toInt();
        r.seqId = q.value(2).toInt();
        r.channelId = q.value(3).toLongLong();
        r.stream = q.value(4).toInt();
        r.preset = q.value(5).toInt();
        r.deviceCode = q.value(6).toString().toStdString();
        panes[q.value(0).toInt()] = r;
    }
    return true;
}

void fill(const QSqlQuery& q, CViewBean& v)
{
    // Column positions follow the SELECT lists of ViewQueryElement and ViewGetElement: id, kind,
    // layout, name, remark.
    v.id = q.value(0).toLongLong();
    v.kind = q.value(1).toInt();
    v.layout = q.value(2).toInt();
    v.name = q.value(3).toString().toStdString();
    v.remark = q.value(4).toString().toStdString();
}

// Whether a default view or another own view of the user already carries the name.
bool nameTaken(const QString& name, long long exceptId, long long owner)
{
    // Names of default views count for every user, names of own views only within the same owner.
    // exceptId skips the view being renamed, and ViewAddElement passes -1. A failed query reads as
    // "not taken".
    QSqlQuery q(Store::db());
    return Store::exec(q, QStringLiteral("SELECT 1 FROM views WHERE name = ? AND id <> ? AND (kind = 0 OR owner = ?)"),
                       {name, exceptId, owner})
        && q.next();
}

// Kind of a view the user may see (default views and the user's own), -1 for any other.
int kindOf(long long id, long long owner)
{
    // A failed query gives -1 as well. Example: a view saved by user 3 gives -1 for user 4, so
    // user 4's change or delete reports SVC_ERR_NOT_FOUND.
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT kind FROM views WHERE id = ? AND (kind = 0 OR owner = ?)"), {id, owner})
        || !q.next())
        return -1;
    return q.value(0).toInt();
}

// The view with its bound panes as (index kind channel-or-sequence stream preset).
QString viewArgs(const CViewBean& v)
{
    // Empty panes are left out by the same test as in insertPanes. Example: pane 2 on channel 110
    // with stream 1 and preset 0 renders as "(2 0 110 1 0)"; a pane of any other kind shows its
    // seqId in place of the channel.
    QStringList panes;
    for (const auto& kv : v.panes) {
        const CViewRes& r = kv.second;
        if (r.kind == 0 && r.channelId <= 0)
            continue;
        panes << QStringLiteral("(%1 %2 %3 %4 %5)")
                     .arg(QString::number(kv.first), QString::number(r.kind),
                          QString::number(r.kind == 0 ? r.channelId : r.seqId), QString::number(r.stream),
                          QString::number(r.preset));
    }
    return QStringLiteral("{id %1, layout %2, name %3, kind %4, panes %5}")
        .arg(QString::number(v.id), QString::number(v.layout), QString::fromStdString(v.name), QString::number(v.kind),
             panes.join(QLatin1Char(' ')));
}

// Entry check of the view changes: a session holding permission 9.
int viewChangeAllowed()
{
    // Returns SVC_OK when allowed, and callers return any other value unchanged. Login is tested
    // first, so a session that is not logged in gets SVC_ERR_NOT_LOGGED_IN even though the
    // permission would fail too.
    if (!sessionLoggedIn())
        return SVC_ERR_NOT_LOGGED_IN;
    if (!sessionHasPermission(kPermViews))
        return SVC_ERR_NO_PERMISSION;
    return SVC_OK;
}

} // namespace
} // namespace svc

using namespace svc;

int CServiceManager::ViewQueryElement(std::list<CViewBean>& views, int reserved)
{
    SVC_ENTER("ViewQueryElement", reserved);
    // A user id of 0 stands for no login here and in ViewGetElement.
    const long long owner = sessionUserId();
    if (owner == 0)
        return SVC_OK;   // nothing to see before login
    QSqlQuery q(Store::db());
    // Default views (kind 0) come first, then the user's own, each group by id.
    if (!Store::exec(q, QStringLiteral("SELECT id, kind, layout, name, remark FROM views WHERE kind = 0 OR owner = ? "
                                       "ORDER BY kind, id"),
                     {owner}))
        return SVC_ERR_SYSTEM;
    // All view rows are read before any pane query runs. They are spliced onto the caller's list
    // only at the end, so a pane read failure returns SVC_ERR_SYSTEM with the list unchanged. On
    // success the views are appended after any entries already there.
    std::list<CViewBean> found;
    while (q.next()) {
        CViewBean v;
        fill(q, v);
        found.push_back(v);
    }
    for (CViewBean& v : found)
        if (!readPanes(v.id, v.panes))
            return SVC_ERR_SYSTEM;
    views.splice(views.end(), found);
    return SVC_OK;
}

int CServiceManager::ViewGetElement(long long id, CViewBean& view)
{
    SVC_ENTER("ViewGetElement", id);
    const long long owner = sessionUserId();
    if (owner == 0)
        return SVC_ERR_NOT_LOGGED_IN;
    if (id <= 0)
        return SVC_ERR_INVALID_PARAM;   // -1 and -2 are tree nodes, never views
    QSqlQuery q(Store::db());
    // The owner condition makes another user's own view report SVC_ERR_NOT_FOUND, just as a
    // missing id does.
    if (!Store::exec(q, QStringLiteral("SELECT id, kind, layout, name, remark FROM views WHERE id = ? AND (kind = 0 OR owner = ?)"),
                     {id, owner}))
        return SVC_ERR_SYSTEM;
    if (!q.next())
        return SVC_ERR_NOT_FOUND;
    CViewBean v;
    fill(q, v);
    if (!readPanes(v.id, v.panes))
        return SVC_ERR_SYSTEM;
    // The caller's bean is written only after the panes are read, so any failure leaves it as
    // passed in.
    view = v;
    return SVC_OK;
}

int CServiceManager::ViewAddElement(CViewBean& view)
{
    SVC_ENTER("ViewAddElement", viewArgs(view));
    if (const int denied = viewChangeAllowed())
        return denied;
    const long long owner = sessionUserId();
    const QString name = QString::fromStdString(view.name);
    // Name, layout and pane indexes are checked before the transaction starts; the trimmed test
    // refuses a name made only of spaces.
    if (name.trimmed().isEmpty() || !validName(name, kMaxViewName) || !validLayout(view.layout) || !validPanes(view.panes))
        return SVC_ERR_INVALID_PARAM;
    long long newId = -1;
    int result = SVC_OK;
    // The name check runs inside the same transaction as the inserts. result is set only for a
    // name clash, so a false return with result still SVC_OK means a store failure and becomes
    // SVC_ERR_SYSTEM.
    const bool ok = Store::transaction([&]() {
        if (nameTaken(name, -1, owner)) {
            result = kErrViewNameExists;
            return false;
        }
        QSqlQuery q(Store::db());
        if (!Store::exec(q, QStringLiteral("INSERT INTO views (kind, layout, name, remark, owner) VALUES (?, ?, ?, ?, ?)"),
                         {kOwnKind, view.layout, name, QString::fromStdString(view.remark), owner}))
            return false;
        // The new id is the row id that the store assigned; the pane rows are keyed to it.
        newId = q.lastInsertId().toLongLong();
        return insertPanes(newId, view.panes);
    });
    if (!ok)
        return result != SVC_OK ? result : SVC_ERR_SYSTEM;
    // On success the caller's bean gets the new id and kind 1. The stored owner is always the
    // session user.
    view.id = newId;
    view.kind = kOwnKind;
    raiseEvent(EVENT_GROUP_VIEW, CEventBean(kEventViews));
    return SVC_OK;
}

int CServiceManager::ViewModifyElement(CViewBean& view)
{
    SVC_ENTER("ViewModifyElement", viewArgs(view));
    if (const int denied = viewChangeAllowed())
        return denied;
    const long long owner = sessionUserId();
    const QString name = QString::fromStdString(view.name);
    // Unlike add, an id must be given; ids of 0 or less are refused before any store access.
    if (view.id <= 0 || name.trimmed().isEmpty() || !validName(name, kMaxViewName) || !validLayout(view.layout) || !validPanes(view.panes))
        return SVC_ERR_INVALID_PARAM;
    int result = SVC_OK;
    const bool ok = Store::transaction([&]() {
        // Another user's own view is not there for this user.
        const int kind = kindOf(view.id, owner);
        // The checks run in order, so a default view gets SVC_ERR_NOT_SUPPORTED even if its name
        // would also clash. The first failing check sets result, and the lambda then returns
        // false.
        if (kind < 0)
            result = SVC_ERR_NOT_FOUND;
        else if (kind == kDefaultKind)
            result = SVC_ERR_NOT_SUPPORTED;   // the built-in views cannot be changed
        else if (nameTaken(name, view.id, owner))
            result = kErrViewNameExists;
        if (result != SVC_OK)
            return false;
        // Layout, name and remark are overwritten; kind and owner stay. All pane rows are deleted
        // and the new map is inserted, so a pane missing from view.panes ends up cleared.
        return Store::exec(QStringLiteral("UPDATE views SET layout = ?, name = ?, remark = ? WHERE id = ?"),
                           {view.layout, name, QString::fromStdString(view.remark), view.id})
            && Store::exec(QStringLiteral("DELETE FROM view_panes WHERE view_id = ?"), {view.id})
            && insertPanes(view.id, view.panes);
    });
    if (!ok)
        return result != SVC_OK ? result : SVC_ERR_SYSTEM;
    // Only kind is written back; the stored id already matches the bean.
    view.kind = kOwnKind;
    raiseEvent(EVENT_GROUP_VIEW, CEventBean(kEventViews));
    return SVC_OK;
}

int CServiceManager::ViewDelElements(std::list<CBatchTaskResult>& rows)
{
    // The ids are joined for the entry log before any check, so refused calls still log the whole
    // batch.
    QStringList ids;
    for (const CBatchTaskResult& r : rows)
        ids << QString::number(r.id);
    SVC_ENTER("ViewDelElements", ids.join(QLatin1Char(' ')));
    if (const int denied = viewChangeAllowed())
        return denied;
    const long long owner = sessionUserId();
    bool deleted = false;
    for (CBatchTaskResult& row : rows) {
        // Ids of 0 or less get SVC_ERR_NOT_FOUND without a query. A duplicate id finds the view
        // already gone on its second occurrence; e.g. rows [7, 7] give SVC_OK, then
        // SVC_ERR_NOT_FOUND.
        const int kind = row.id > 0 ? kindOf(row.id, owner) : -1;
        if (kind < 0) {
            row.result = SVC_ERR_NOT_FOUND;
            continue;
        }
        if (kind == kDefaultKind) {
            row.result = SVC_ERR_NOT_SUPPORTED;
            continue;
        }
        // Each row gets its own transaction, panes before the view row. A failure on one row
        // leaves the other rows' deletions in place.
        const bool ok = Store::transaction([&]() {
            return Store::exec(QStringLiteral("DELETE FROM view_panes WHERE view_id = ?"), {row.id})
                && Store::exec(QStringLiteral("DELETE FROM views WHERE id = ?"), {row.id});
        });
        row.result = ok ? SVC_OK : SVC_ERR_SYSTEM;
        deleted = deleted || ok;
    }
    if (deleted)
        raiseEvent(EVENT_GROUP_VIEW, CEventBean(kEventViews));
    // Once permitted, the call itself returns SVC_OK; the outcome for each id is in its
    // row.result.
    return SVC_OK;
}
