// Screens (pane grids): their native windows and layout, and the last state kept per user.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_live.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QMutex>
#include <QSqlQuery>
#include <array>
#include <map>

namespace svc {
namespace {

constexpr int kPanesPerScreen = 64;
constexpr int kLowestScreen = -1;    // the wall's record search
constexpr int kHighestScreen = 15;

// The composite key allows one row per user and screen; SetLastScreenState relies on it to replace
// a row.
SchemaRegistrar g_schemaScreen("screens", 45,
                         {{"CREATE TABLE screen_state (user_id INTEGER NOT NULL, screen INTEGER NOT NULL, "
                           "layout INTEGER NOT NULL, view_id INTEGER NOT NULL, PRIMARY KEY (user_id, screen))"}});

// The administrator left Live View 1 on four panes and Live View 2 on a saved view.
SeedRegistrar g_seedScreen("screens", 45, []() {
    Store::exec(QStringLiteral("INSERT INTO screen_state (user_id, screen, layout, view_id) VALUES (1, 0, 3, -1), "
                               "(1, 2, 17, 7)"));
});

// Native window handles and layouts are kept in memory only, keyed by screen. The mutex guards
// both maps, which screenHandles and screenLayout read while the Av setters write.
struct Screens
{
    QMutex mutex;
    std::map<int, std::array<void*, kPanesPerScreen>> handles;
    std::map<int, int> layouts;
};

Screens& screens()
{
    static Screens s;
    return s;
}

bool validScreen(int screen)
{
    // Accepts -1 to 15, seventeen screens in all.
    return screen >= kLowestScreen && screen <= kHighestScreen;
}

bool validLayout(int layout)
{
    return layout >= 0 && layout <= VIDEO_LAYOUT_CUSTOM;
}

// Handles in slot order up to the last registered one, for the journal.
QString handleText(void** handles)
{
    if (!handles)
        return QStringLiteral("null");
    // Trailing empty slots are dropped: handles 0x10, null, 0x20 with the rest null give "[0x10 0
    // 0x20]", and all null gives "[]". All 64 slots are read, so the caller's array must hold that
    // many.
    int last = kPanesPerScreen - 1;
    while (last >= 0 && !handles[last])
        --last;
    QStringList parts;
    for (int i = 0; i <= last; ++i)
        parts << (handles[i] ? QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(handles[i]), 16)
                             : QStringLiteral("0"));
    return QStringLiteral("[") + parts.join(QLatin1Char(' ')) + QStringLiteral("]");
}

} // namespace

std::vector<void*> screenHandles(int screen)
{
    Screens& s = screens();
    QMutexLocker lock(&s.mutex);
    auto it = s.handles.find(screen);
    if (it == s.handles.end())
        return {};
    // Returns a copy of all 64 slots taken under the lock; a screen never given windows yields an
    // empty vector.
    return std::vector<void*>(it->second.begin(), it->second.end());
}

int screenLayout(int screen)
{
    Screens& s = screens();
    QMutexLocker lock(&s.mutex);
    auto it = s.layouts.find(screen);
    // -1 when no layout was set for the screen.
    return it == s.layouts.end() ? -1 : it->second;
}

} // namespace svc

using namespace svc;

int CServiceManager::AvSetScreenWnd(int screen, void** handles)
{
    SVC_ENTER("AvSetScreenWnd", screen, handleText(handles));
    if (!validScreen(screen) || !handles)
        return SVC_ERR_INVALID_PARAM;
    std::array<void*, kPanesPerScreen> copy;
    // Always copies 64 entries, so handles must point at an array of at least kPanesPerScreen. The
    // copy is made before taking the lock and replaces the screen's whole row.
    std::copy(handles, handles + kPanesPerScreen, copy.begin());
    Screens& s = screens();
    QMutexLocker lock(&s.mutex);
    s.handles[screen] = copy;
    return SVC_OK;
}

int CServiceManager::AvSetLayout(int screen, tagVideoLayout layout)
{
    SVC_ENTER("AvSetLayout", screen, layout);
    if (!validScreen(screen) || !validLayout(layout))
        return SVC_ERR_INVALID_PARAM;
    Screens& s = screens();
    QMutexLocker lock(&s.mutex);
    // Kept in memory only; the per-user stored layout is written by SetLastScreenState.
    s.layouts[screen] = layout;
    return SVC_OK;
}

int CServiceManager::GetLastScreenState(int screen, tagVideoLayout& layout, long long& viewId)
{
    SVC_ENTER("GetLastScreenState", screen);
    if (!sessionLoggedIn())
        return SVC_ERR_NOT_LOGGED_IN;
    if (!validScreen(screen))
        return SVC_ERR_INVALID_PARAM;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT layout, view_id FROM screen_state WHERE user_id = ? AND screen = ?"),
                     {sessionUserId(), screen}))
        return SVC_ERR_SYSTEM;
    // A user with no saved state for that screen gets SVC_ERR_NOT_FOUND, with the outputs
    // untouched.
    if (!q.next())
        return SVC_ERR_NOT_FOUND;
    layout = static_cast<tagVideoLayout>(q.value(0).toInt());
    viewId = q.value(1).toLongLong();
    return SVC_OK;
}

int CServiceManager::SetLastScreenState(int screen, tagVideoLayout layout, long long viewId)
{
    SVC_ENTER("SetLastScreenState", screen, layout, viewId);
    if (!sessionLoggedIn())
        return SVC_ERR_NOT_LOGGED_IN;
    if (!validScreen(screen) || !validLayout(layout))
        return SVC_ERR_INVALID_PARAM;
    // Keyed by the session user, so each user keeps their own state for each screen.
    if (!Store::exec(QStringLiteral("INSERT OR REPLACE INTO screen_state (user_id, screen, layout, view_id) "
                                    "VALUES (?, ?, ?, ?)"),
                     {sessionUserId(), screen, static_cast<int>(layout), viewId}))
        return SVC_ERR_SYSTEM;
    return SVC_OK;
}
