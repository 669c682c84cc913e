#pragma once
// Statements kept prepared on the calling thread's store connection (see svc_store.cpp).
#include <QSqlQuery>
#include <QString>

struct sqlite3_stmt;

namespace svc {

// A statement of the calling thread's connection, prepared once and kept while the connection
// lives; call finish() on it after use. Null when the store is closed or it does not prepare.
QSqlQuery* preparedStatement(const QString& sql);

// The same for reading straight from SQLite: prepared once on the calling thread's connection
// and finalized before it closes; call sqlite3_reset on it after use. Null when the store is
// closed or it does not prepare (logged).
sqlite3_stmt* preparedSqliteStatement(const QString& sql);

} // namespace svc
