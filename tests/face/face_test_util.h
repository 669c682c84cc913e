#pragma once
// Helpers of the face tests: demo site and login, journal arguments, answers of the UI seam,
// choosing a library in the page's library tree.
#include <QApplication>
#include <QFile>
#include <QTreeView>
#include <QtTest>
#include <functional>
#include "qv_test.h"
#include "face_libform.h"
#include "face_liblist.h"
#include "qv_pop_catcher.h"
#include "svc_testing.h"
#include "svc_testing_face.h"
#include "tree_item.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "txt_errcode.h"
#include "uiseam.h"

namespace facetest {

using qvtest::PopCatcher;

constexpr const char* kAdminPassword = "Face-Test-Adm1n";
constexpr const char* kDemoPassword = "Face-Test-Dem0";
// Demo libraries.
constexpr qint64 kWatchList = 1;
constexpr qint64 kBanned = 2;
constexpr qint64 kStaff = 3;
constexpr qint64 kVisitors = 4;

inline CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

inline void resetAndLogin()
{
    qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPassword);
    qputenv("QUORVEX_DEMO_PASSWORD", kDemoPassword);
    SvcTesting::Reset();
    svcm()->SessionLogout();
    QCOMPARE(svcm()->SessionLogin("admin", kAdminPassword, 0), 0);
    SvcTesting::ClearJournal();
}

inline QString errorText(int code)
{
    return TxtErrCode::GetInstance()->GetText(code);
}

inline QStringList calls(const QString& op)
{
    QStringList out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c.args;
    return out;
}

// Operations called, without the reads every refresh makes.
inline QStringList changeOps()
{
    QStringList out;
    for (const QString& op : SvcTesting::JournalOps())
        if (op != QLatin1String("isFaceLibMonitor") && op != QLatin1String("GetAllCustomProperty")
            && op != QLatin1String("FaceGetLib"))
            out << op;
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

inline TreeItem* findItem(TreeModel* model, const QString& text)
{
    QList<TreeItem*> all;
    model->GetAllItems(nullptr, all);
    for (TreeItem* t : all)
        if (t->bean.text == text)
            return t;
    return nullptr;
}

// Clicks a library in the page's tree as the operator does.
inline bool chooseLib(FaceLibForm* page, const QString& name)
{
    FaceLibList* list = page->findChild<FaceLibList*>();
    TreeItem* item = findItem(list->Model(), name);
    if (!item)
        return false;
    const QModelIndex index = list->Model()->IndexOfItem(item, QModelIndex());
    const QRect rect = list->View()->visualRect(index);
    QTest::mouseClick(list->View()->viewport(), Qt::LeftButton, {}, rect.center());
    return true;
}

inline QPushButton* buttonWithText(QWidget* root, const QString& text)
{
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

inline bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

} // namespace facetest
