#pragma once
// Shared resource texts: recording types, storage places, channel tree icons, the
// "No Rights" state of a control and the fragments of the operation-log condition.
#include <QDateTime>
#include <QObject>
#include <QString>

class CChannelBean;
class QWidget;

class TxtRc : public QObject
{
    Q_OBJECT
public:
    static QString RecordTypeText(int type);
    static QString StorageLocationText(int place);
    // Resource path of a channel's tree icon ("_offline" variant when offline); empty for
    // kinds that have none.
    static QString GetChannelIcon(const CChannelBean& channel, bool cloud);
    static void SetRightsEnabled(QWidget* control, bool allowed);

    // Each appends one condition, preceded by "AND " when the condition is not empty.
    static void AppendSqlEqual(const QString& column, int value, QString& condition);
    static void AppendSqlCompare(bool equal, const QString& column, int value, QString& condition);
    // Text values are quoted as SQL literals (quotes doubled); '%' and '_' in the text keep
    // their LIKE meaning.
    static void AppendSqlLike(const QString& column, const QString& text, QString& condition);
    static void AppendSqlStringCompare(bool equal, const QString& column, const QString& text, QString& condition);
    static void AppendSqlTimeBetween(const QString& column, const QDateTime& from, const QDateTime& to, QString& condition);

private:
    TxtRc() = delete;
};
