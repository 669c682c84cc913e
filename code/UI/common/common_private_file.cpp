#include "common_private_file.h"
#include <QFile>

void PrivateFile::Prepare(const QString& path)
{
    constexpr QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile f(path);
    if (!f.exists()) {
        if (!f.open(QIODevice::WriteOnly))
            return;
        f.close();
    }
    if (f.permissions() != owner)
        f.setPermissions(owner);
}
