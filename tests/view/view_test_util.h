#pragma once
// Helpers of the view tests: demo site and login, journal arguments, tree rows, dialog answers.
#include <QApplication>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include "common_search_edit.h"
#include "qv_pop_catcher.h"
#include "svc_testing.h"
#include "tree_item.h"
#include "tree_model.h"
#include "txt_errcode.h"
#include "uiseam.h"

namespace viewtest {

using qvtest::PopCatcher;

constexpr const char* kAdminPassword = "View-Test-Adm1n";
constexpr const char* kDemoPassword = "View-Test-Dem0";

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
    qRegisterMetaType<void*>("N_LPVOID");
    qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPassword);
    qputenv("QUORVEX_DEMO_PASSWORD", kDemoPassword);
    SvcTesting::Reset();
    QCOMPARE(login("admin"), 0);
}

inline QString errorText(int code)
{
    return TxtErrCode::GetInstance()->GetText(code);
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

// Texts of the children of a node (the top level for null), in tree order.
inline QStringList childTexts(TreeModel* model, TreeItem* parent = nullptr)
{
    QStringList out;
    TreeItem* p = parent ? parent : model->Root();
    for (int i = 0; i < p->ChildCount(); ++i)
        out << p->Child(i)->bean.text;
    return out;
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

inline QList<int> buttonIds(const TreeItem* item)
{
    QList<int> out;
    for (const TreeNodeButton& b : item->buttons)
        out << b.id;
    return out;
}

// Answers every modal dialog of type D with `fill`, then the dialog's own result; message
// boxes with `question` (1 Yes).
template <typename D>
UiSeam::Handler answer(std::function<void(D*)> fill, int question = 1, QStringList* asked = nullptr)
{
    return [=](const UiSeam::Request& r) {
        UiSeam::Reply reply;
        if (r.kind == UiSeam::Question) {
            if (asked)
                asked->append(r.text);
            reply.result = question;
            return reply;
        }
        if (auto* d = qobject_cast<D*>(r.dialog)) {
            if (asked)
                asked->append(d->metaObject()->className());
            fill(d);
            reply.result = d->result();
        } else if (asked && r.dialog) {
            asked->append(r.dialog->metaObject()->className());
        }
        return reply;
    };
}

// Types a keyword into a search box as the operator does: the box takes the focus first,
// which removes its hint.
inline void typeKeyword(SearchEdit* box, const QString& text)
{
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box->Edit(), &in);
    box->Edit()->clear();
    QTest::keyClicks(box->Edit(), text);
}

inline void clickOk(QWidget* dlg)
{
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
}

} // namespace viewtest
