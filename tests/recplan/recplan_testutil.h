#pragma once
// Helpers of the recording plan tests: a fresh site, plan texts, answers to boxes and dialogs.
#include "CServiceManager.h"
#include "svc_testing.h"
#include "uiseam.h"
#include <QStringList>
#include <QtTest>
#include <functional>

namespace recplantest {

inline CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

inline void resetSite(const QString& user = QStringLiteral("admin"))
{
    SvcTesting::Reset();
    QCOMPARE(SvcTesting::LoginAs(user), 0);
}

// A period from two texts.
inline CPlanPeriodBean period(const char* from, const char* to, int resource = -1)
{
    CPlanPeriodBean p;
    p.strStartTime = from;
    p.strEndTime = to;
    p.nResource = resource;
    return p;
}

// Non-empty periods of one row as "hh:mm:ss-hh:mm:ss", in slot order.
inline QStringList spans(const CPlanPeriods& periods)
{
    QStringList out;
    for (const CPlanPeriodBean& p : periods)
        if (p.strStartTime != "00:00:00" || p.strEndTime != "00:00:00")
            out << QString::fromStdString(p.strStartTime + "-" + p.strEndTime);
    return out;
}

inline QStringList dates(const CPlanBean& plan)
{
    QStringList out;
    for (const CExPlanBean& h : plan.holidays)
        out << QString::fromStdString(h.strDate);
    return out;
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

// Answers questions with `yes`, runs `onDialog` for other dialogs; records the questions.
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
                  ++dialogs;
                  reply.result = onDialog ? onDialog(r.dialog) : 0;
              }
              return reply;
          })
    {
    }
    QStringList questions;
    int dialogs = 0;

private:
    UiSeam::Scoped m_scoped;
};

} // namespace recplantest
