#pragma once
// Time templates shared by alarm plans and recording plans.
#include "svc_rec_alarm.h"
#include "svc_rec_recplan.h"
#include <list>

namespace svc {
namespace plantemplate {

// The templates in id order, from memory (loaded from the store on first use).
std::list<CPlanTemplateInfo> all();
bool find(long long id, CPlanTemplateInfo& out);
// Template ids in ascending order; a template with its week plan; stores name and week plan
// (0, 8 unknown id, else a store failure).
std::list<long long> ids();
bool findWeek(long long id, CPlanTemplateBean& out);
int storeWeek(const CPlanTemplateBean& t);
// Test control: removes a template from the store and from memory.
bool remove(long long id);

} // namespace plantemplate
} // namespace svc
