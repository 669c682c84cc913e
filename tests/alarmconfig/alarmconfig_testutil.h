#pragma once
// Helpers of the alarm configuration tests: a fresh demo site, clicks on tree rows, answers to
// questions and dialogs, journal look-ups.
#include "CServiceManager.h"
#include "svc_testing.h"
#include "tree_panel_util.h"
#include "uiseam.h"
#include <QStringList>
#include <functional>

namespace alarmcfgtest {

using namespace treetest;

inline void resetSite()
{
    SvcTesting::Reset();
    QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
}

inline TreeViewEx* viewOf(QWidget* panel)
{
    return panel->findChild<TreeViewEx*>();
}

inline TreeModel* modelOf(QWidget* panel)
{
    return qobject_cast<TreeModel*>(viewOf(panel)->model());
}

// Clicks the row of a node as a user does; false when the tree lacks it.
inline bool clickNode(QWidget* panel, long long value, int nodeType)
{
    TreeModel* m = modelOf(panel);
    TreeItem* item = find(m, value, nodeType);
    if (!item)
        return false;
    clickRow(viewOf(panel), indexOf(m, item));
    return true;
}

// Arguments of every journalled call of an operation, in call order.
inline QStringList calls(const QString& op)
{
    QStringList out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c.args;
    return out;
}

// Answers every question with `yes` and runs `onDialog` for every other dialog (its return is
// the dialog's result); records the questions asked.
class Answers
{
public:
    explicit Answers(bool yes = true, std::function<int(QDialog*)> onDialog = {})
        : m_scoped([this, yes, onDialog](const UiSeam::Request& r) {
              UiSeam::Reply reply;
              if (r.kind == UiSeam::Question) {
                  questions << r.text;
                  reply.result = yes ? 1 : 0;
              } else if (r.kind == UiSeam::Dialog) {
                  dialogs << r.text;
                  reply.result = onDialog ? onDialog(r.dialog) : 0;
              }
              return reply;
          })
    {
    }
    QStringList questions;
    QStringList dialogs;

private:
    UiSeam::Scoped m_scoped;
};

} // namespace alarmcfgtest
