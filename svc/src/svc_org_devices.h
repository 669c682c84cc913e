#pragma once
// Device management internals shared with the test control: the simulated network the
// devices answer on, restart delay, channel limit and the opener of remote configuration pages.
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

namespace svc {
namespace org {

// What a probe of an address on the simulated network found.
struct NetAnswer
{
    bool found = false;
    int status = 5023;      // 0 answered with matching credentials, 5013 wrong credentials, 5023 no answer
    QString address;        // the IP address that answered
    int category = 0;
    int kind = 2;
    int channels = 0;
    int port = 80;
    QString model;
    QString version;
    QString configText;
};
// Probes an IP address or host name with the given credentials.
NetAnswer probeNetwork(const QString& address, const QString& user, const QString& password);

// Seeds the hosts that answer discovery probes (inside the resources seed).
void seedDiscovery();
// Discovery control: answers at once instead of spread over a second; forgets pending answers
// and the every-other-probe state (Reset, CleanupService).
void setDiscoveryImmediate(bool immediate);
void resetDiscovery();

// Opens a web page through the desktop (or the test opener / capture).
bool openDesktopUrl(const QUrl& url);
// Inside a store transaction: removes a top-level device with its sub-devices, channels, group
// memberships and presets.
bool deleteDeviceRows(long long id);

// Test control.
void setRebootDelayMs(int ms);
void setChannelLimit(int channels);
// Opens remote configuration pages (empty: the desktop's browser).
void setUrlOpener(std::function<bool(const QUrl&)> opener);
// Records the pages instead of opening them, and forgets the recorded ones.
void captureOpenedUrls();
QList<QUrl> openedUrls();
// Restores the defaults above (the capture stays on).
void resetDeviceControl();

} // namespace org
} // namespace svc
