#pragma once
// Where the export file dialogs start: the folder the client configuration names for files
// taken out of the system (the folder of downloaded recordings) when it exists, else the
// user's documents folder; never the program's own folder.
#include <QString>

class ExportDir
{
public:
    // The start folder with the proposed file name in it (the folder alone for an empty name).
    static QString StartPath(const QString& fileName);
    static QString Folder();

private:
    ExportDir() = delete;
};
