#pragma once
#include <QString>

namespace svc {
// Data folder with a trailing separator (created when missing).
QString dataDir();
// Writes data to a file readable by the owner alone; false on failure.
bool writePrivateFile(const QString& path, const QByteArray& data);
} // namespace svc
