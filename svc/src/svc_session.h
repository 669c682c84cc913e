#pragma once
// Session state shared with the other families (rights checks).
#include <QString>
#include <string>

namespace svc {
bool sessionLoggedIn();
long long sessionUserId();
// The logged-in user, else the user of the last login (0 when nobody logged in since start).
long long sessionLastUserId();
// Runtime permission n of the logged-in user (false when nobody is logged in).
bool sessionHasPermission(int n);
// The server ends the login: raises event 51 with the reason on both session groups.
void sessionEnded(int reason);
// Logs a stored user in without a password (a cloud device vouches for it).
int sessionLoginTrusted(const std::string& server, int port, const QString& name);
// Test control: grants or withdraws one runtime permission of a stored user (a logged-in
// session of that user follows at once). False for an unknown user.
bool setUserPermission(const QString& name, int permission, bool held);
} // namespace svc
