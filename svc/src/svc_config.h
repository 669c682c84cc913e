#pragma once
// System configuration sections as JSON for the configuration archive.
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include "svc_rec_config.h"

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

// Test control: stores the start-up section as given (as an earlier session left it), with no
// login and no operation-log row; false when it cannot be stored.
bool storeStartup(const CStartupParam& param);

// GPU abilities answered by SetGpuMode (test control; both 1 by default).
void setGpuAbility(int h264, int h265);
void resetTestState();

} // namespace config
} // namespace svc
