#pragma once
// Only the headers nearly every file includes. Qt's umbrella headers made this over 200 MB,
// and loading that cost each object more than parsing what it includes itself.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QList>
#include <QVector>
#include <QMap>
#include <QHash>
#include <QVariant>
#include <QDateTime>
#include <QWidget>
#include <string>
#include <list>
#include <map>
#include <vector>
#include <memory>
