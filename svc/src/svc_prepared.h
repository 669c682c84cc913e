#pragma once
// Statements kept prepared on the calling thread's store connection (see svc_store.cpp).
#include <QSqlQuery>
#include <QString>

namespace svc {

// A statement of the calling thread's connection, prepared once and kept while the connection
// lives; call finish() on it after use. Null when the store is closed or it does not prepare.
QSqlQuery* preparedStatement(const QString& sql);

} // namespace svc
