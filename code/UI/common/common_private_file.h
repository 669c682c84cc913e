#pragma once
// Files of the client in the data folder (ini files above all) are the owner's alone.
#include <QString>

class QImage;

class PrivateFile
{
public:
    // Makes the file exist, readable and writable by the owner alone, before QSettings or
    // another writer fills it (QSettings keeps the mode of the file it replaces). An existing
    // file with wider rights is narrowed.
    static void Prepare(const QString& path);
    // Writes the picture, in the format its suffix names, as a file of the owner alone. False
    // when it cannot be encoded (the file is not touched) or not written.
    static bool SaveImage(const QImage& image, const QString& path);

private:
    PrivateFile() = delete;
};
