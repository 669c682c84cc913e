#pragma once
// Shared helpers of the download tests: a logged-in site, a download folder of the test's
// own, the tasks the service reports, and the desktop URLs the client opens.
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_download.h"
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace dltest {

inline void loginAdmin()
{
    SvcTesting::Reset();
    QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
}

// Points section 3's download folder at folder (created) and sets the speed code.
inline void useFolder(const QString& folder, int speed = 1)
{
    QDir().mkpath(folder);
    CRecordParam cfg;
    QCOMPARE(CServiceManager::GetInstance()->GetSysConfig(3, &cfg), 0);
    cfg.strDownloadPath = (folder + QLatin1Char('/')).toStdString();
    cfg.nDownloadSpeed = speed;
    QCOMPARE(CServiceManager::GetInstance()->SetSysConfig(3, &cfg), 0);
}

// Delivers the service's queued reports to the GUI thread.
inline void deliver()
{
    SvcTesting::WaitEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// Catches what the client hands to the desktop (file URLs).
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

inline QList<unsigned> taskIds()
{
    QList<unsigned> ids;
    for (const CDownloadTaskBean& t : SvcTesting::DownloadTasks())
        ids << t.taskId;
    return ids;
}

} // namespace dltest
