#pragma once
#include <QString>
#include <QVector>

namespace svc {

struct LogLine
{
    int level = 0;
    QString file;
    int line = 0;
    QString text;
};

// Rotating log file in the data folder plus an in-memory ring of recent lines.
class SysLogger
{
public:
    static void write(long long pid, unsigned long long tid, int level, const char* file, int line, const QString& text);
    static QVector<LogLine> recent();
    static void clearRecent();
    static void closeFile();
};

} // namespace svc
