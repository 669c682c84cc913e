#pragma once
// Channel list of a sequence resource; for now only the stream names it shows.
#include <QString>
#include <QWidget>

class PatrolList : public QWidget
{
    Q_OBJECT
public:
    // 0 "Main", 1 "Sub", 2 "Third", 255 "Auto", others empty.
    static QString GetStreamTypeName(int stream);
};
