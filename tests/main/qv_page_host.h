#pragma once
// Shows one module page in a window of its own, logged in as admin (password from
// QUORVEX_ADMIN_PASSWORD), for looking at it on a display. With "--tour DIR" the tour runs
// and the host quits; DIR is handed to the tour for its screenshots.
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "pop_info.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>
#include <QWidget>

template <class Page>
int RunPageHost(int argc, char** argv, const QString& title, const std::function<void(Page*)>& open,
                const std::function<void(Page*, const QString&)>& tour,
                const std::function<void(Page*)>& close = nullptr)
{
    QApplication app(argc, argv);
    QFile qss(CCommonUtil::GetModulePath().c_str() + QStringLiteral("res/style_quorvex.qss"));
    if (qss.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(qss.readAll()));
    CServiceManager* svc = CServiceManager::GetInstance();
    if (svc->StartupService() != 0) {
        std::fprintf(stderr, "service start-up failed\n");
        return 1;
    }
    const QByteArray password = qgetenv("QUORVEX_ADMIN_PASSWORD");
    const int login = svc->SessionLogin("admin", password.constData(), 0);
    if (login != 0) {
        std::fprintf(stderr, "login failed: %d\n", login);
        return 1;
    }

    QWidget window;
    window.setObjectName(QStringLiteral("MainWindow"));
    window.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new Page(&window);
    layout->addWidget(page);
    window.resize(1600, 860);
    window.move(0, 0);
    window.show();
    PopInfo::GetInstance()->SetMainFrame(&window, 1920);
    open(page);

    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--tour"));
    if (at >= 0 && at + 1 < args.size()) {
        const QString out = args.at(at + 1);
        QDir().mkpath(out);
        QTimer::singleShot(500, [page, out, &tour]() {
            tour(page, out);
            QApplication::quit();
        });
    }
    const int result = app.exec();
    if (close)
        close(page);
    delete page;
    PopInfo::DelInstance();
    svc->CleanupService();
    CServiceManager::DelInstance();
    return result;
}
