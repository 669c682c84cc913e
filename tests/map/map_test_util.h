#pragma once
// Helpers of the map tests: demo site and login, journal arguments, menu answers.
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <functional>
#include <QMenu>
#include <QSettings>
#include <QtTest>
#include <sys/stat.h>
#include "CCommonUtil.h"
#include "qv_pop_catcher.h"
#include "svc_testing.h"
#include "svc_testing_alarm.h"
#include "svc_testing_emap.h"
#include "uiseam.h"

namespace maptest {

using qvtest::PopCatcher;

constexpr const char* kAdminPassword = "Map-Test-Adm1n";
constexpr const char* kDemoPassword = "Map-Test-Dem0";

inline CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

inline int login(const char* user)
{
    svcm()->SessionLogout();
    return svcm()->SessionLogin(user, QByteArray(user) == "admin" ? kAdminPassword : kDemoPassword, 0);
}

// A fresh demo site with the administrator logged in.
inline void resetAndLogin()
{
    qRegisterMetaType<qint64>("COMMON_ID");
    qRegisterMetaType<qint64>("CHN_ID");
    qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPassword);
    qputenv("QUORVEX_DEMO_PASSWORD", kDemoPassword);
    SvcTesting::Reset();
    QFile::remove(QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + QStringLiteral("config.ini"));
    QCOMPARE(login("admin"), 0);
}

// Journal arguments of every call of op, in order.
inline QStringList calls(const QString& op)
{
    QStringList out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c.args;
    return out;
}

// Permission bits of a file, -1 when it is missing.
inline int modeOf(const QString& path)
{
    struct stat st = {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

inline void setCloudUser(const QString& user)
{
    QSettings ini(QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + QStringLiteral("config.ini"), QSettings::IniFormat);
    ini.setValue(QStringLiteral("DevCloudUser/User"), user);
    ini.sync();
}

// Texts of a menu's actions, submenus as their titles.
inline QStringList menuTexts(QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->menu() ? a->menu()->title() : a->text());
    return out;
}

// Answers context menus: records each menu's texts and picks the action named by pick
// (searched in submenus too); an empty pick dismisses the menu.
class MenuAnswer
{
public:
    explicit MenuAnswer(const QString& pick = QString())
        : m_scope([this, pick](const UiSeam::Request& r) {
              UiSeam::Reply reply;
              if (r.kind != UiSeam::Menu)
                  return reply;
              shown << menuTexts(r.menu);
              reply.action = find(r.menu, pick);
              return reply;
          })
    {
    }
    QList<QStringList> shown;

private:
    static QAction* find(QMenu* menu, const QString& text)
    {
        if (text.isEmpty())
            return nullptr;
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                if (QAction* sub = find(a->menu(), text))
                    return sub;
            } else if (a->text() == text) {
                return a;
            }
        }
        return nullptr;
    }
    UiSeam::Scoped m_scope;
};

// Answers the UI seam: questions with `questionAnswer`, multi-file dialogs with `files`,
// other modal dialogs through `onDialog` (rejected without one); records what was asked.
class SeamAnswer
{
public:
    SeamAnswer()
        : m_scope([this](const UiSeam::Request& r) {
              UiSeam::Reply reply;
              switch (r.kind) {
              case UiSeam::Question:
                  questions << r.text;
                  reply.result = questionAnswer;
                  break;
              case UiSeam::OpenFileNames:
                  fileAsks << r.text + QLatin1Char('|') + r.filter;
                  reply.paths = files;
                  break;
              case UiSeam::Dialog:
                  dialogs << (r.dialog ? r.dialog->objectName() : QString());
                  reply.result = onDialog && r.dialog ? onDialog(r.dialog) : 0;
                  break;
              default:
                  break;
              }
              return reply;
          })
    {
    }
    int questionAnswer = 1;
    QStringList files;
    std::function<int(QDialog*)> onDialog;
    QStringList questions;
    QStringList fileAsks;
    QStringList dialogs;

private:
    UiSeam::Scoped m_scope;
};

// A picture file of the given size and colour in the data folder; its path.
inline QString writePicture(const QString& name, int w = 640, int h = 480, const QColor& color = Qt::darkCyan)
{
    const QString path = QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + name;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    image.save(path);
    return path;
}

} // namespace maptest
