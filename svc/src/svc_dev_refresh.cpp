// Re-reading a device's channels: the device shows its refreshing state for a moment.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_live.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QThread>
#include <QThreadPool>
#include <atomic>

namespace svc {
namespace {

constexpr int kEventResourceTreeDevRefresh = 35;
// Atomic because setDeviceRefreshDelayMs and DevRefreshElements may run on different threads.
std::atomic<int> g_refreshDelayMs{800};

void setRefreshState(DEV_ID dev, int state)
{
    // The organisation cache is invalidated and the event raised only when the update succeeds.
    if (Store::exec(QStringLiteral("UPDATE res_devices SET refresh = ? WHERE id = ?"), {state, dev})) {
        org::invalidate();
        raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventResourceTreeDevRefresh));
    }
}

} // namespace

void setDeviceRefreshDelayMs(int ms)
{
    // Negative values become 0, so the worker's sleep is never negative.
    g_refreshDelayMs = std::max(ms, 0);
}

} // namespace svc

using namespace svc;

int CServiceManager::DevRefreshElements(long long deviceId)
{
    SVC_ENTER("DevRefreshElements", deviceId);
    if (!sessionLoggedIn())
        return SVC_ERR_NOT_LOGGED_IN;
    CDeviceBean d;
    if (!org::findDevice(deviceId, d))
        return SVC_ERR_NOT_FOUND;
    // An offline device answers with its own status value as the result code.
    if (!org::isOnlineStatus(d.status))
        return d.status;
    if (d.refreshState == 1)
        return SVC_OK;   // already running
    setRefreshState(deviceId, 1);
    // Read once and captured by value, so a later delay change does not affect a refresh already
    // started; the pool thread sets the state back to 0 afterwards.
    const int delay = g_refreshDelayMs;
    QThreadPool::globalInstance()->start([deviceId, delay]() {
        QThread::msleep(static_cast<unsigned long>(delay));
        setRefreshState(deviceId, 0);
    });
    return SVC_OK;
}
