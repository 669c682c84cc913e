#pragma once
// Whether the client can write files into a folder, and if not, why: a folder chosen for
// downloads, recordings or snapshots, or one a download could not be written into.
#include <QCoreApplication>
#include <QString>

class FolderCheck
{
    Q_DECLARE_TR_FUNCTIONS(FolderCheck)
public:
    // Empty when a file can be made in the folder, or in its nearest existing parent when the
    // folder is still to be made; otherwise the reason. Leaves nothing behind.
    static QString WriteProblem(const QString& folder);
    // The message naming the folder and the reason.
    static QString CannotWriteText(const QString& folder, const QString& reason);
};
