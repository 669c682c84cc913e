// Start-up of the client.
#include <QApplication>
#include <QLabel>
#include "CServiceManager.h"
#include "common_log.h"

int main(int argc, char* argv[])
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    CServiceManager* svc = CServiceManager::GetInstance();
    if (!svc)
        return 1;
    svc->TakeImportCfgEffect();
    const int rc = svc->StartupService();
    if (rc != 0) {
        QV_LOG(5, "service starup failed");
        return rc;
    }
    QLabel placeholder(QStringLiteral("Quorvex"));
    placeholder.resize(480, 320);
    placeholder.show();
    const int exitCode = app.exec();
    svc->CleanupService();
    CServiceManager::DelInstance();
    return exitCode;
}
