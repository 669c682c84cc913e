#pragma once
// Back-off of repeated wrong passwords, one count per key: after five failures each attempt
// first waits (throttleWait, outside every lock), 1 s doubling up to 16 s; a success, or a
// quarter of an hour without a failure, resets it. Every password door uses it: login and
// unlock per user name, both cloud logins per account. Kept with the login in svc_session.cpp.
#include <QString>

namespace svc {
void throttleWait(const QString& key);
void throttleFailed(const QString& key);
void throttleSucceeded(const QString& key);
QString userThrottleKey(const QString& name);
QString cloudThrottleKey(const QString& account);
} // namespace svc
