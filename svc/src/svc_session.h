#pragma once
// Session state shared with the other families (rights checks).
#include <QByteArray>
#include <QString>
#include "svc_rec_session.h"
#include <functional>
#include <string>

namespace svc {
bool sessionLoggedIn();
long long sessionUserId();
// The logged-in user, else the user of the last login (0 when nobody logged in since start).
long long sessionLastUserId();
// Runtime permission n of the logged-in user (false when nobody is logged in).
bool sessionHasPermission(int n);
// Changes with every login and logout: state that lives as long as one session keeps it.
long long sessionSerial();
// Entry checks of operations: 0 when allowed, else the code to answer (2001 nobody logged in,
// 2026 the permission is not held).
int requireLogin();
int requirePermission(int n);
// Rights word (catalogue bits 0x1 live ... 0x20000) of the logged-in user on a channel of a
// device listed under `listedUnder`: levels 0 and 1 hold every granted right unless the
// resource is excluded, operators only on the resources listed. 0 when nobody is logged in.
int sessionChannelRights(long long channel, long long device, long long listedUnder);
// The server ends the login: raises event 51 with the reason on both session groups.
void sessionEnded(int reason);
// Logs a stored user in without a password (a cloud device vouches for it).
int sessionLoginTrusted(const std::string& server, int port, const QString& name);
// Test control: grants or withdraws one runtime permission of a stored user (a logged-in
// session of that user follows at once). False for an unknown user.
bool setUserPermission(const QString& name, int permission, bool held);
// Test control: the logged-in session holds or lacks one runtime permission until the next login.
void setSessionPermission(int permission, bool held);
// A stored user by id or name with its permissions as the service applies them, and its hash.
bool readStoredUser(long long id, CUserBean& user, QByteArray* hash = nullptr);
bool readStoredUser(const QString& name, CUserBean& user, QByteArray* hash = nullptr);
// The logged-in user's record (false when nobody is logged in).
bool sessionUser(CUserBean& user);
// A stored user changed: a session of that user takes the stored record at once.
void sessionUserStored(long long id);
// The demo users' shared password ($QUORVEX_DEMO_PASSWORD, else the generated one); the demo
// devices' seeded credentials use it too.
QString demoUsersPassword();
// Ends the cloud account's login (VMS logout or another user's login).
void cloudLogout();

// Test control of the login back-off: the clock (milliseconds) and the sleeper; an empty
// function restores the real one. resetLoginThrottle forgets every failure.
void setLoginClock(std::function<qint64()> clock);
void setLoginSleeper(std::function<void(int ms)> sleeper);
void resetLoginThrottle();
} // namespace svc
