#pragma once
// One message of the pop-up message window.
#include <QByteArray>
#include <QString>

class PopMsg
{
public:
    // kind 0 failure, 1 information, 2 file written (path/file), 3 task started (taskType)
    PopMsg(int type, const QString& text, const QByteArray& path = QByteArray(), int taskType = -1,
           const QByteArray& file = QByteArray());

    int type = 1;
    QString text;      // elided on the right to about nine lines of the window
    QString time;      // "hh:mm:ss" of construction
    QByteArray path;   // UTF-8; when not empty the open button reveals file
    int taskType = -1; // 1 download tasks, 2 batch-configuration tasks, -1 none
    QByteArray file;   // UTF-8
};
