#include "shell_startup.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "frame.h"
#include "login_dlg.h"
#include "shell_msg.h"
#include "shell_signal_notifier.h"
#include "shell_singleapp.h"
#include "shell_splash.h"
#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QFont>
#include <QScopeGuard>
#include <csignal>
#include <pthread.h>

namespace ShellStartup {

void BlockSignals()
{
    signal(SIGPIPE, SIG_IGN);
    sigset_t all;
    sigfillset(&all);
    // A fault must reach its handler (or the default action) in whichever thread it happens.
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigdelset(&all, fault);
    if (pthread_sigmask(SIG_BLOCK, &all, nullptr) != 0)
        qDebug() << "Block SIGPIPE";
}

void ReportStoreCondition()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    int condition = 0;
    std::string folder, reason, keptAs;
    if (!svc || svc->GetStoreCondition(condition, folder, reason, keptAs) != 0 || condition == 0)
        return;
    const QString dir = QString::fromStdString(folder);
    const QString why = QString::fromStdString(reason);
    if (condition == 1) {
        QV_LOG(4, QStringLiteral("Damaged store kept as %1: %2").arg(QString::fromStdString(keptAs), why));
        ShellMsg::Ok(QCoreApplication::translate("ShellStartup",
                                                 "The data store in %1 was damaged (%2). It was kept as %3 and a new "
                                                 "store was created.")
                         .arg(dir, why, QString::fromStdString(keptAs)));
    } else if (condition == 3 && keptAs.empty()) {
        QV_LOG(4, QStringLiteral("Damaged write-ahead log not kept: %1").arg(why));
        ShellMsg::Ok(QCoreApplication::translate("ShellStartup",
                                                 "The change log of the data store in %1 was damaged (%2). The changes "
                                                 "made before the damage were kept, later ones may be missing.")
                         .arg(dir, why));
    } else if (condition == 3) {
        QV_LOG(4, QStringLiteral("Damaged write-ahead log kept as %1: %2").arg(QString::fromStdString(keptAs), why));
        ShellMsg::Ok(QCoreApplication::translate("ShellStartup",
                                                 "The change log of the data store in %1 was damaged (%2). It was kept "
                                                 "as %3; the changes made before the damage were kept, later ones may be missing.")
                         .arg(dir, why, QString::fromStdString(keptAs)));
    } else if (condition == 4) {
        QV_LOG(5, QStringLiteral("Store in %1 cannot be written: %2").arg(dir, why));
        ShellMsg::Ok(QCoreApplication::translate("ShellStartup",
                                                 "The data store in %1 cannot be written (%2): is the disk full? "
                                                 "Changes will not be saved.")
                         .arg(dir, why));
    } else {
        QV_LOG(5, QStringLiteral("Store in %1 cannot be used: %2").arg(dir, why));
        ShellMsg::Ok(QCoreApplication::translate("ShellStartup", "The data store in %1 cannot be used: %2")
                         .arg(dir, why));
    }
}

void RegisterTypes()
{
    qRegisterMetaType<qint64>("CHN_ID");
    qRegisterMetaType<qint32>("N_TIME_T");
    qRegisterMetaType<qint64>("COMMON_ID");
    qRegisterMetaType<void*>("N_HWND");
    qRegisterMetaType<qint64>("DEV_ID");
}

QFont ChooseFont(const std::string& code)
{
    // Noto Sans CJK stands in for the Chinese font and fills in CJK glyphs for Arial.
    const QString cjk = QStringLiteral("Noto Sans CJK SC");
    QFont::insertSubstitution(QStringLiteral("微软雅黑"), cjk);
    QFont::insertSubstitution(QStringLiteral("Arial"), cjk);
    return code == "Chs" ? QFont(QStringLiteral("微软雅黑"), 12) : QFont(QStringLiteral("Arial"), 12);
}

bool ApplyStyleSheet(const QString& modulePath)
{
    QFile file(modulePath + QStringLiteral("res/style_quorvex.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    qApp->setStyleSheet(QString::fromUtf8(bytes));
    // Links (About's copyright line) in a blue that reads on the dark style.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Link, QColor(0x5a, 0xa2, 0xea));
    palette.setColor(QPalette::LinkVisited, QColor(0x5a, 0xa2, 0xea));
    QApplication::setPalette(palette);
    file.close();
    return true;
}

namespace {
Frame* buildFrame(SingleApplication* app, bool staged = false)
{
    auto* frame = new Frame(nullptr, staged);
    frame->setVisible(false);
    if (app)
        app->SetMainWindow(frame);
    return frame;
}
} // namespace

int Run(SingleApplication* app)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    if (svc)
        svc->TakeImportCfgEffect();

    std::string code;
    if (svc)
        svc->GetSysConfig(SYS_CFG_LANGUAGE, &code);
    const QString startCode = QString::fromUtf8(code.c_str());
    LoginDlg::LoadTranslation(startCode);
    QApplication::setFont(ChooseFont(code));
    ApplyStyleSheet(QString::fromStdString(CCommonUtil::GetModulePath()));

    auto* splash = new SplashScreen(nullptr);
    splash->show();
    QCoreApplication::processEvents();

    const int started = svc ? svc->StartupService() : 1;
    if (started != 0) {
        if (svc) {
            QV_LOG(5, "service starup failed");
            splash->hide();
            ReportStoreCondition();
        }
        delete splash;
        return started;
    }
    ReportStoreCondition();

    // The main window is made before any login, as it observes the session: at once by the
    // automatic login, otherwise behind the login dialog a part at a time once the dialog is on
    // screen, while the operator types.
    Frame* frame = nullptr;
    LoginDlg* login = LoginDlg::GetInstance();
    login->SetFrameBuilder([&frame, app]() {
        if (frame)
            return frame->BuildStep();
        frame = buildFrame(app, true);
        return false;
    });
    const auto dropBuilder = qScopeGuard([login]() { login->SetFrameBuilder(nullptr); });
    // SIGTERM, SIGINT and SIGHUP: before the main window runs the login is given up as a
    // cancelled login; afterwards the client ends as its exit command does, without asking.
    bool running = false;
    bool terminating = false;
    QObject signalScope;
    ShellSignalNotifier termination;
    QObject::connect(&termination, &ShellSignalNotifier::terminate_requested, &signalScope, [&](int signo) {
        if (terminating)
            return;
        terminating = true;
        QV_LOG(3, QStringLiteral("Ending on signal %1").arg(signo));
        if (running)
            frame->OnTerminate();
        else
            QCoreApplication::exit(0);
    });

    if (!LoginDlg::AutoLogin()) {
        splash->hide();
        // Modal to no window while the main window is made behind it: a window Qt makes while an
        // application-modal dialog is up stays blocked for input once the dialog is gone (the
        // pages' video panes make native windows as they are made).
        login->setWindowModality(Qt::WindowModal);
        const int answer = terminating ? 0 : login->exec();
        login->setWindowModality(Qt::ApplicationModal);
        if (answer != 1) {
            delete frame;
            svc->CleanupService();
            delete splash;
            return 0;
        }
        const QString chosen = login->GetLanguageCode();
        if (chosen != startCode) {
            splash->show();
            QCoreApplication::processEvents();
            std::string newCode = chosen.toUtf8().toStdString();
            svc->SetSysConfig(SYS_CFG_LANGUAGE, &newCode);
            svc->AlarmInitSubType();
            delete frame;
            frame = buildFrame(app, true);
            while (!frame->BuildStep()) {
            }
        }
    }
    login->EnsureFrame();
    if (terminating) {
        // Logged in automatically but nothing restored yet: nothing to save.
        delete frame;
        svc->CleanupService();
        delete splash;
        return 0;
    }
    login->CheckCollectRoot();
    frame->InitAfterLogin();
    delete splash;
    frame->setVisible(true);
    running = true;
    if (terminating)
        frame->OnTerminate();
    else
        QApplication::exec();

    delete frame;
    svc->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}

} // namespace ShellStartup
