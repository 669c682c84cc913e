#pragma once
// Files of the client in the data folder (ini files above all) are the owner's alone.
#include <QString>

class PrivateFile
{
public:
    // Makes the file exist, readable and writable by the owner alone, before QSettings or
    // another writer fills it (QSettings keeps the mode of the file it replaces). An existing
    // file with wider rights is narrowed.
    static void Prepare(const QString& path);

private:
    PrivateFile() = delete;
};
