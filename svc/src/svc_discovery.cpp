// Device discovery over the simulated network: probes, their answers spread over about a
// second on a library thread, address changes of found devices, and the device groups'
// camera import and removal.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_org_devices.h"
#include "svc_org_store.h"
#include "svc_secret.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QHostAddress>
#include <QSqlQuery>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace svc {
namespace org {
namespace {

// Codes handed back to callers. kMaxRange caps a range probe below 256 addresses, and answers of
// one probe are spread over kSpreadMs milliseconds.
constexpr int kErrExists = 7;
constexpr int kErrWrongPassword = 2009;
constexpr int kErrAddressInUse = 5032;
constexpr int kErrInvalidIp = 5045;
constexpr int kEventResourceTreeDiscovery = 35;
constexpr unsigned kMaxRange = 256;
constexpr int kSpreadMs = 1000;

// One discovery hub for the process. Observers attach under key 0 and every answer is raised under
// key 0, so all attached observers see all answers.
Hub<CDiscoveryBean>& hub()
{
    static Hub<CDiscoveryBean> h;
    return h;
}

// Answers waiting for their time; one thread hands each to the event thread when it is due.
class AnswerQueue
{
public:
    // Stopping in the destructor joins the worker before the static queue's members go away.
    ~AnswerQueue() { stop(); }

    // Answer i of n is due at now + (i+1)*1000/(n+1) ms in integer arithmetic. For n = 3 they come
    // at 250, 500 and 750 ms, always inside the second. In immediate mode they are raised on the
    // caller's thread, with the lock released first so observers may call back in.
    void push(std::vector<CDiscoveryBean> answers)
    {
        if (answers.empty())
            return;
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_immediate) {
            lock.unlock();
            for (const CDiscoveryBean& a : answers)
                hub().raise(0, a);
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        const int n = static_cast<int>(answers.size());
        for (int i = 0; i < n; ++i)
            m_due.emplace(now + std::chrono::milliseconds((i + 1) * kSpreadMs / (n + 1)), answers[size_t(i)]);
        // The worker starts lazily. After stop() has joined it, the thread is no longer joinable,
        // so the next push starts a fresh one with m_quit cleared.
        if (!m_thread.joinable()) {
            m_quit = false;
            m_thread = std::thread([this]() { run(); });
        }
        m_cv.notify_all();
    }

    void setImmediate(bool immediate)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_immediate = immediate;
    }

    // Drops what waits and ends the thread.
    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_due.clear();
            m_quit = true;
            // Clearing m_immediate means a reset returns the queue to delayed answers until
            // setImmediate is called again.
            m_immediate = false;
        }
        m_cv.notify_all();
        // The join is skipped when stop() runs on the worker itself, for example an observer
        // resetting discovery from inside a raise, since a thread cannot join itself.
        if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
            m_thread.join();
    }

private:
    // m_due is ordered by due time, so begin() is always the earliest answer, and answers due at
    // the same time keep the order they were pushed in. A new push notifies the condition
    // variable, so an earlier answer cuts a long wait short.
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_quit) {
            if (m_due.empty()) {
                m_cv.wait(lock);
                continue;
            }
            const auto first = m_due.begin();
            // A copy: stop() may clear the queue while this waits.
            const auto due = first->first;
            if (due > std::chrono::steady_clock::now()) {
                m_cv.wait_until(lock, due);
                continue;
            }
            // The answer is copied and erased before unlocking. The lock stays released during the
            // raise so an observer can push or stop without deadlocking.
            const CDiscoveryBean answer = first->second;
            m_due.erase(first);
            lock.unlock();
            hub().raise(0, answer);
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::multimap<std::chrono::steady_clock::time_point, CDiscoveryBean> m_due;
    std::thread m_thread;
    bool m_quit = false;
    bool m_immediate = false;
};

AnswerQueue& answers()
{
    static AnswerQueue q;
    return q;
}

std::mutex g_altMutex;
// Counts probes per address only for rows flagged alternate. A count of 0 answers, 1 is skipped, 2
// answers, and so on, so the first probe after a reset always answers.
std::map<QString, int> g_altProbes;   // probes a host answering every other one has seen

// Only IPv4 text passes, after trimming. The value is the host-order number from toIPv4Address,
// which is what range probes compare against.
bool parseIpv4(const QString& text, quint32& value)
{
    QHostAddress a;
    if (!a.setAddress(text.trimmed()) || a.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    value = a.toIPv4Address();
    return true;
}

bool validMask(const QString& text)
{
    quint32 v = 0;
    if (!parseIpv4(text, v))
        return false;
    const quint32 inv = ~v;
    return (inv & (inv + 1)) == 0;
}

// The hosts that answer: scope 1 the plain probe, otherwise those inside the range.
std::vector<CDiscoveryBean> probe(bool range, quint32 start, quint32 end)
{
    // Only rows with onvif and powered both nonzero are read. A failed query gives no answers. In
    // range mode the bounds are inclusive and addresses that are not IPv4 are skipped. In plain
    // mode the onvif column must equal 1 exactly, so scope-2 hosts never answer.
    std::vector<CDiscoveryBean> out;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT address, model, config_text, serial, version, identity, mac, dev_type, port, onvif, alternate "
                                       "FROM res_network WHERE onvif <> 0 AND powered <> 0 ORDER BY rowid")))
        return out;
    // The lock is held for the whole loop so concurrent probes count alternate hosts one at a
    // time.
    std::lock_guard<std::mutex> lock(g_altMutex);
    while (q.next()) {
        const QString address = q.value(0).toString();
        if (range) {
            quint32 v = 0;
            if (!parseIpv4(address, v) || v < start || v > end)
                continue;
        } else if (q.value(9).toInt() != 1) {
            continue;
        }
        if (q.value(10).toInt() != 0 && (g_altProbes[address]++ % 2) == 1)
            continue;
        CDiscoveryBean b;
        b.strIp = address.toStdString();
        b.strModel = q.value(1).toString().toStdString();
        b.strConfig = q.value(2).toString().toStdString();
        b.strSerial = q.value(3).toString().toStdString();
        b.strVersion = q.value(4).toString().toStdString();
        b.strIdentity = q.value(5).toString().toStdString();
        b.strMac = q.value(6).toString().toStdString();
        b.strDevType = q.value(7).toString().toStdString();
        b.nPort = q.value(8).toInt();
        out.push_back(b);
    }
    return out;
}

} // namespace

void seedDiscovery()
{
    const QString sealed = sealSecret(demoUsersPassword().toUtf8());
    auto host = [&sealed](const QString& address, const QString& model, int category, int kind, int channels,
                          const QString& type, int scope, int alternate) {
        const QString last = address.section(QLatin1Char('.'), 3);
        const QString serial = QStringLiteral("DS%1").arg(QString(address).remove(QLatin1Char('.')));
        Store::exec(QStringLiteral("INSERT OR REPLACE INTO res_network (address, host, port, model, version, config_text, serial, "
                                   "category, kind, channels, user_name, password, identity, mac, dev_type, onvif, alternate) "
                                   "VALUES (?, '', ?, ?, ?, ?, ?, ?, ?, ?, 'admin', ?, ?, ?, ?, ?, ?)"),
                    {address, category == 1 ? 82 : 80, model, QStringLiteral("V4.0.%1").arg(last),
                     category == 1 ? QStringLiteral("Decoder") : QStringLiteral("%1 Video Channels").arg(channels), serial,
                     category, kind, channels, sealed, QStringLiteral("urn:uuid:qv-%1").arg(serial),
                     QStringLiteral("00:1a:2b:%1:%2:%3").arg(address.section('.', 1, 1).toInt() % 256, 2, 16, QLatin1Char('0'))
                         .arg(address.section('.', 2, 2).toInt() % 256, 2, 16, QLatin1Char('0'))
                         .arg(last.toInt() % 256, 2, 16, QLatin1Char('0')),
                     type, scope, alternate});
    };
    // The local segment: nine encoding devices (the last answers every other probe) and a
    // decoding unit, beside the added devices that answer too (below).
    for (int i = 201; i <= 209; ++i) {
        // Addresses 204 and 208 become 8-channel recorders of kind 1 and the rest become
        // single-channel cameras of kind 2. Only 209 is flagged alternate.
        const bool recorder = i % 4 == 0;
        host(QStringLiteral("192.168.1.%1").arg(i), recorder ? QStringLiteral("QV-NVR3108") : QStringLiteral("QV-IPC2050"), 0,
             recorder ? 1 : 2, recorder ? 8 : 1, QStringLiteral("IPC"), 1, i == 209 ? 1 : 0);
    }
    // Category 1 gives port 82 and the config text "Decoder". Encoding hosts get port 80.
    host(QStringLiteral("192.168.1.220"), QStringLiteral("QV-DEC4130"), 1, 130, 4, QStringLiteral("PMR"), 1, 0);
    // Reached only by a range probe.
    for (int i = 11; i <= 14; ++i)
        host(QStringLiteral("10.1.1.%1").arg(i), QStringLiteral("QV-IPC2050"), 0, 2, 1, QStringLiteral("IPC"), 2, 0);
    // Three added cameras and the Decoding Unit answer at their own addresses.
    Store::exec(QStringLiteral("UPDATE res_network SET onvif = 1, dev_type = 'IPC', identity = 'urn:uuid:qv-' || serial "
                               "WHERE address IN ('192.168.1.110', '192.168.1.113', '192.168.1.170')"));
    // onvif = 1 lets these rows answer plain probes. Building identity from serial matches the
    // seeded urn form, so an address change can find them by serial and identity.
    Store::exec(QStringLiteral("UPDATE res_network SET onvif = 1, dev_type = 'PMR', identity = 'urn:uuid:qv-' || serial "
                               "WHERE address = '192.168.1.132'"));
}

void setDiscoveryImmediate(bool immediate)
{
    answers().setImmediate(immediate);
}

// Pending answers are dropped and the worker is joined. The alternate counters are cleared so
// alternate hosts answer the next probe again.
void resetDiscovery()
{
    answers().stop();
    std::lock_guard<std::mutex> lock(g_altMutex);
    g_altProbes.clear();
}

} // namespace org
} // namespace svc

using namespace svc;

int CServiceManager::DevOnvifAttachEvent(IObserver<CDiscoveryBean>* observer)
{
    SVC_ENTER("DevOnvifAttachEvent", observer);
    if (!observer)
        return SVC_ERR_INVALID_PARAM;
    org::hub().attach(observer, 0);
    return SVC_OK;
}

int CServiceManager::DevOnvifDetachEvent(IObserver<CDiscoveryBean>* observer)
{
    SVC_ENTER("DevOnvifDetachEvent", observer);
    if (!observer)
        return SVC_ERR_INVALID_PARAM;
    org::hub().detach(observer, 0);
    return SVC_OK;
}

// The call returns before any answer arrives. SVC_OK means the probe ran, even when no host
// answered.
int CServiceManager::DevOnvifDiscovery()
{
    SVC_ENTER("DevOnvifDiscovery");
    if (const int refused = requireLogin())
        return refused;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    org::answers().push(org::probe(false, 0, 0));
    return SVC_OK;
}

int CServiceManager::DevOnvifDiscovery(unsigned int start, unsigned int end)
{
    SVC_ENTER("DevOnvifDiscovery", start, end);
    if (start > end || end - start >= org::kMaxRange)
        return org::kErrInvalidIp;
    if (const int refused = requireLogin())
        return refused;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    org::answers().push(org::probe(true, start, end));
    return SVC_OK;
}

int CServiceManager::DevOnvifModifyIpAddr(const CDeviceMarker& marker, const char* user, const char* pwd, const CDeviceAddrBean& addr)
{
    // The password is never journaled.
    SVC_ENTER("DevOnvifModifyIpAddr", marker.strSerial, marker.strIp, user, addr.strIp, addr.strMask, addr.strGateway);
    if (const int refused = org::requireDeviceRight())
        return refused;
    const QString ip = QString::fromStdString(addr.strIp).trimmed();
    quint32 v = 0;
    // v is only scratch for the gateway check. An empty gateway is allowed, but the mask must
    // always be valid.
    if (!org::parseIpv4(ip, v) || !org::validMask(QString::fromStdString(addr.strMask))
        || (!addr.strGateway.empty() && !org::parseIpv4(QString::fromStdString(addr.strGateway), v)))
        return org::kErrInvalidIp;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT address, user_name, password FROM res_network WHERE serial = ? AND identity = ? AND onvif <> 0"),
                     {QString::fromStdString(marker.strSerial), QString::fromStdString(marker.strIdentity)}))
        return SVC_ERR_SYSTEM;
    if (!q.next())
        return SVC_ERR_NOT_FOUND;
    const QString old = q.value(0).toString();
    QByteArray expected;
    const QString sealed = q.value(2).toString();
    // An empty stored password leaves expected empty, so only an empty or null pwd matches it. A
    // seal that cannot be opened counts as a wrong password.
    if (!sealed.isEmpty() && !openSecret(sealed, expected))
        return org::kErrWrongPassword;
    if (q.value(1).toString() != QString::fromUtf8(user ? user : "") || expected != QByteArray(pwd ? pwd : ""))
        return org::kErrWrongPassword;
    // The in-use check runs only when the address changes, so resubmitting the same address with a
    // new mask succeeds. It looks at both network hosts and top-level devices.
    if (ip != old) {
        QSqlQuery used(Store::db());
        if (!Store::exec(used, QStringLiteral("SELECT 1 FROM res_network WHERE address = ? UNION ALL "
                                              "SELECT 1 FROM res_devices WHERE address = ? AND parent = -1"),
                         {ip, ip}))
            return SVC_ERR_SYSTEM;
        if (used.next())
            return org::kErrAddressInUse;
    }
    // The row is found by its old address, read at the start of this call.
    if (!Store::exec(QStringLiteral("UPDATE res_network SET address = ?, mask = ?, gateway = ? WHERE address = ?"),
                     {ip, QString::fromStdString(addr.strMask).trimmed(), QString::fromStdString(addr.strGateway).trimmed(), old}))
        return SVC_ERR_SYSTEM;
    return SVC_OK;
}

int CServiceManager::DevCheckExist(CDeviceBean& device)
{
    SVC_ENTER("DevCheckExist", device.address);
    // Without a logged-in user, and for an empty address, the answer is that the device is not
    // present. Matching is case-insensitive and only among top-level devices (parentId -1).
    if (sessionUserId() == 0)
        return SVC_OK;
    const QString a = QString::fromStdString(device.address).trimmed();
    if (a.isEmpty())
        return SVC_OK;
    auto s = org::snapshot();
    for (const auto& kv : s->devices) {
        if (kv.second.parentId == -1 && QString::fromStdString(kv.second.address).compare(a, Qt::CaseInsensitive) == 0)
            return org::kErrExists;
    }
    return SVC_OK;
}

std::string CServiceManager::MakeupDevCamName(int kind, const char* model, const char* ip)
{
    svc::Journal::record(QStringLiteral("MakeupDevCamName"), svc::args(kind, model, ip));
    QString m = QString::fromUtf8(model ? model : "").trimmed();
    const QString address = QString::fromUtf8(ip ? ip : "").trimmed();
    if (m.isEmpty())
        m = QStringLiteral("Device");
    QString name = address.isEmpty() ? m : m + QLatin1Char('-') + address;
    // Names of devices hold at most 63 characters and no control characters.
    QString clean;
    for (const QChar c : name)
        if (c.isPrint())
            clean += c;
    // Unprintable characters are removed before cutting, so the 63 counts QString units of the
    // cleaned name.
    return clean.left(63).toStdString();
}
