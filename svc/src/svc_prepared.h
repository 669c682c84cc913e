#pragma once
// Statements kept prepared on the calling thread's store connection (see svc_store.cpp).
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <string>

struct sqlite3_stmt;

namespace svc {

// A statement of the calling thread's connection, prepared once and kept while the connection
// lives; call finish() on it after use. Null when the store is closed or it does not prepare.
QSqlQuery* preparedStatement(const QString& sql);

// The same for reading straight from SQLite: prepared once on the calling thread's connection
// and finalized before it closes; call sqlite3_reset on it after use. Null when the store is
// closed or it does not prepare (logged).
sqlite3_stmt* preparedSqliteStatement(const QString& sql);

// Binds values to st's parameters from 1 on as Qt's driver binds them (null, integers,
// doubles, text); false on one it cannot bind.
bool sqliteBind(sqlite3_stmt* st, const QVariantList& values);

// A text column in UTF-8 as Qt's driver gives it: ASCII as stored, other text through UTF-16.
std::string sqliteText(sqlite3_stmt* st, int column);

} // namespace svc
