#pragma once
// System configuration sections as JSON for the configuration archive.
#include <QJsonObject>
#include <QList>
#include <QStringList>

namespace svc {
namespace config {

// Sections the archive holds, in order.
const QList<int>& archiveSections();
// The stored section (defaults where nothing is stored) with every field but the passwords.
bool exportSection(int section, QJsonObject& out);
// An archive entry: every field present with its type and in range; out is the section
// rebuilt from it, without passwords.
bool checkSection(int section, const QJsonObject& in, QJsonObject& out);
// Names of the password fields of a section (kept from the installation on import).
QStringList secretFields(int section);

// GPU abilities answered by SetGpuMode (test control; both 1 by default).
void setGpuAbility(int h264, int h265);
void resetTestState();

} // namespace config
} // namespace svc
