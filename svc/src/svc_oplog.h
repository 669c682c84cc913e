#pragma once
// The operation log's writer: every family records its operations through it.
#include <QString>
#include <QVariantList>
#include <vector>

namespace svc {
namespace oplog {

enum Type
{
    TypeLogin = 0,
    TypeConfig = 1,
    TypeOperation = 2
};

enum Module
{
    ModVideo = 0,
    ModDevice = 1,
    ModStorage = 2,
    ModAlarm = 3,
    ModUser = 4,
    ModConfig = 5,
    ModLog = 6,
    ModLogin = 7,
    ModPtz = 8,
    ModWall = 9,
    ModMap = 10
};

struct Entry
{
    int type = TypeOperation;
    int module = ModVideo;
    int textCode = 0;
    int result = 0;
    QString user;      // empty: the logged-in user
    QString devName;
    QString param1;
    QString param2;
};

// Stores one record after the operation it reports was stored (texts with control characters
// escaped; time now in UTC). Without a user and nobody logged in, nothing is written. The
// log-changed event (group 26, type 32) follows shortly after, once for a burst of records.
void write(const Entry& e);
// The same for the logged-in user.
void write(int type, int module, int textCode, int result, const QString& devName = QString(),
           const QString& param1 = QString(), const QString& param2 = QString());

// Drops records older than the configured periods (operation log and alarm log).
void applyRetention();

// Service start and stop: the event and daily retention worker.
void start();
void stop();

// Test control: forgets every kept query; raises a pending log-changed event at once.
void reset();
void flushEvent();
// Test control: how long a burst may last before its event (200 ms).
void setEventDelay(int ms);
// Test control: inserts n playback records spread over the last `days` days, in batches, by
// the demo users in turn or all by `user` when given.
bool insertRecords(int n, int days, const QString& user = QString());

// Parsed query: the SQL condition (columns and placeholders only) and its bound values.
struct Condition
{
    QString sql;
    QVariantList binds;
};
// Parses the client's condition text; false for anything outside the known forms.
bool parseCondition(const QByteArray& text, Condition& out);

} // namespace oplog
} // namespace svc
