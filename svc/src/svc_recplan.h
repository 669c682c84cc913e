#pragma once
// Internal parts of the recording plans: week-plan text form, checks, seeded plans, copy jobs.
#include "svc_rec_recplan.h"
#include <QString>

namespace svc {
namespace recplan {

// Week plan as stored (JSON); a text that does not read gives an empty plan and false.
QString planToText(const CPlanBean& plan);
bool planFromText(const QString& text, CPlanBean& plan);
// Week plans of the built-in templates.
CPlanBean allDay();
CPlanBean workDay();
CPlanBean nightShift();
// 0 when every period and date is well formed, else SVC_ERR_INVALID_PARAM.
int checkPlan(const CPlanBean& plan);
// Flags, rows with their periods and resources, dates: the journal's form of a plan.
QString planText(const CLocalRecordPlanBean& plan);
QString planText(const CPlanBean& plan);
// Waits until every queued copy job has stored its plans and raised its events.
void waitJobs();

} // namespace recplan
} // namespace svc
