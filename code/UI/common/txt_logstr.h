#pragma once
// Sentence templates of the operation-log codes.
#include <QMap>
#include <QObject>
#include <QString>

class TxtLogStr : public QObject
{
    Q_OBJECT
public:
    // The single instance, built in the language installed at first use; GUI thread.
    static TxtLogStr* GetInstance();
    // The template of an operation code; empty for a code without one.
    QString GetText(int code) const;

private:
    TxtLogStr();
    QMap<int, QString> m_table;
};
