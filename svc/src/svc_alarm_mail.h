#pragma once
// Alarm mail: letters written to the outbox folder, and the e-mail settings they use.
#include "svc_rec_alarm.h"
#include "svc_rec_config.h"
#include <QString>

namespace svc {

// Section 202 as stored (password decrypted; never log it).
CEmailParam emailSettings();

namespace mail {
// <data>/outbox/ with a trailing separator.
QString outboxDir();
// The letter's file text as written by SendMail.
QByteArray compose(const CEmailLetter& letter, const CEmailParam& settings);
} // namespace mail

} // namespace svc
