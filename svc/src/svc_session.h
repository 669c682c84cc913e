#pragma once
// Session state shared with the other families (rights checks).
#include <QString>

namespace svc {
bool sessionLoggedIn();
long long sessionUserId();
// Runtime permission n of the logged-in user (false when nobody is logged in).
bool sessionHasPermission(int n);
// The server ends the login: raises event 51 with the reason on both session groups.
void sessionEnded(int reason);
} // namespace svc
