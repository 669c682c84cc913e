#pragma once
#include <QString>

namespace svc {
// Data folder with a trailing separator (created when missing).
QString dataDir();
// Writes data to a file readable by the owner alone; false on failure.
bool writePrivateFile(const QString& path, const QByteArray& data);
// Inside the data folder, path (a file or a folder) and every folder between it and the data
// folder become the owner's alone (0600, 0700); paths elsewhere and links keep their modes.
void keepPrivate(const QString& path);
// Makes a folder with its parents, as QDir::mkpath does, kept private inside the data folder.
bool makeFolder(const QString& dir);
} // namespace svc
