#pragma once
// Helpers of the alarm plan tests: answers to boxes and dialogs with what was asked, rows of
// the plan table, pop-up texts.
#include "alarmconfig_testutil.h"
#include "qv_pop_catcher.h"
#include <QAbstractItemModel>

namespace alarmplantest {

struct Asked
{
    int boxType = -1;
    QString text;
};

// Answers message boxes with `yes`, runs `onDialog` for other dialogs and records both.
class Seam
{
public:
    explicit Seam(bool yes = true, std::function<int(QDialog*)> onDialog = {})
        : m_scoped([this, yes, onDialog](const UiSeam::Request& r) {
              UiSeam::Reply reply;
              if (r.kind == UiSeam::Question) {
                  boxes.append(Asked{r.boxType, r.text});
                  reply.result = yes ? 1 : 0;
              } else if (r.kind == UiSeam::Dialog) {
                  ++dialogs;
                  reply.result = onDialog ? onDialog(r.dialog) : 0;
              }
              return reply;
          })
    {
    }
    QStringList texts() const
    {
        QStringList out;
        for (const Asked& a : boxes)
            out << a.text;
        return out;
    }
    QList<Asked> boxes;
    int dialogs = 0;

private:
    UiSeam::Scoped m_scoped;
};

// Display texts of one column, top to bottom.
inline QStringList column(QAbstractItemModel* m, int col)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, col).data().toString();
    return out;
}

inline long long planId(const QString& name)
{
    std::list<CAlarmPlanInfo> plans;
    CServiceManager::GetInstance()->AlarmGetAllPlans(plans);
    for (const CAlarmPlanInfo& p : plans)
        if (QString::fromStdString(p.name) == name)
            return p.planId;
    return -1;
}

} // namespace alarmplantest
