#include "shell_startup.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "frame.h"
#include "login_dlg.h"
#include "shell_singleapp.h"
#include "shell_splash.h"
#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QFont>
#include <csignal>
#include <pthread.h>

namespace ShellStartup {

void BlockSignals()
{
    signal(SIGPIPE, SIG_IGN);
    sigset_t all;
    sigfillset(&all);
    if (pthread_sigmask(SIG_BLOCK, &all, nullptr) != 0)
        qDebug() << "Block SIGPIPE";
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
Frame* buildFrame(SingleApplication* app)
{
    auto* frame = new Frame(nullptr);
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
        if (svc)
            QV_LOG(5, "service starup failed");
        delete splash;
        return started;
    }

    Frame* frame = buildFrame(app);
    LoginDlg* login = LoginDlg::GetInstance();
    if (!LoginDlg::AutoLogin()) {
        splash->hide();
        if (login->exec() != 1) {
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
            frame = buildFrame(app);
        }
    }
    login->CheckCollectRoot();
    frame->InitAfterLogin();
    delete splash;
    frame->setVisible(true);
    QApplication::exec();

    delete frame;
    svc->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}

} // namespace ShellStartup
