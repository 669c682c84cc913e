#pragma once
// Time templates shared by alarm plans and recording plans.
#include "svc_rec_alarm.h"
#include <list>

namespace svc {
namespace plantemplate {

// The templates in id order, from memory (loaded from the store on first use).
std::list<CPlanTemplateInfo> all();
bool find(long long id, CPlanTemplateInfo& out);
// Test control: removes a template from the store and from memory.
bool remove(long long id);

} // namespace plantemplate
} // namespace svc
