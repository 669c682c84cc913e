#pragma once
// Helpers of the vehicle tests: demo site and login, journal arguments, answers of the UI seam,
// pictures and files.
#include <QBuffer>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QtTest>
#include <functional>
#include "CServiceManager.h"
#include "qv_pop_catcher.h"
#include "qv_test.h"
#include "svc_testing.h"
#include "svc_testing_face.h"
#include "svc_testing_vehicle.h"
#include "txt_errcode.h"
#include "uiseam.h"

namespace vehicletest {

using qvtest::PopCatcher;

constexpr const char* kAdminPassword = "Vehicle-Test-Adm1n";
// Demo tasks: 1 enabled with a photo, 2 disabled, 3 enabled without a cause, 4 with an unlisted prefix.
constexpr int kTaskPhoto = 1;
constexpr int kTaskOff = 2;
constexpr int kTaskNoCause = 3;
constexpr int kTaskForeign = 4;

inline CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

inline void resetAndLogin()
{
    qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPassword);
    SvcTesting::Reset();
    svcm()->SessionLogout();
    QCOMPARE(svcm()->SessionLogin("admin", kAdminPassword, 0), 0);
    SvcTesting::ClearJournal();
}

inline QString errorText(int code)
{
    return TxtErrCode::GetInstance()->GetText(code);
}

// Arguments of every journalled call of an operation.
inline QStringList calls(const QString& op)
{
    QStringList out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c.args;
    return out;
}

// Answers questions with `yes`, file dialogs with `path`, other dialogs through `run`;
// keeps the suffix each file dialog would add to a bare name.
struct Seam
{
    QStringList asked;
    QStringList suffixes;
    QString path;
    int yes = 1;
    std::function<int(QDialog*)> run;
    UiSeam::Scoped scoped{[this](const UiSeam::Request& r) {
        UiSeam::Reply reply;
        if (r.kind == UiSeam::Question) {
            asked << r.text;
            reply.result = yes;
        } else if (r.kind == UiSeam::Dialog) {
            asked << QString::fromLatin1(r.dialog->metaObject()->className());
            reply.result = run ? run(r.dialog) : 0;
        } else {
            asked << r.text;
            suffixes << r.defaultSuffix;
            reply.path = path;
        }
        return reply;
    }};
};

// Waits until queued service events have reached the widgets.
inline void settle()
{
    SvcTesting::WaitEvents();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

inline QByteArray png(int w, int h, QColor color = QColor(40, 90, 160))
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// A PNG padded with trailing bytes to exactly `size` bytes (it still decodes).
inline QByteArray paddedPng(int size)
{
    QByteArray bytes = png(32, 24);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

} // namespace vehicletest
