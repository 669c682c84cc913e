#pragma once
// Table model of the operation log page: time, user and description of the page's records.
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include "modelex.h"
#include "svc_rec_oplog.h"
#include <vector>
#include <QTableView>

class LogModel : public ModelEx
{
    Q_OBJECT
public:
    LogModel(QTableView* view, QList<CLogBean>* records, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The table's description: the filled template, set into the result sentence for
    // configuration and operation records.
    static QString Description(const CLogBean& record);
    // Local date and time texts of playback spans, kept for the records of one export.
    class TimeTexts
    {
    public:
        TimeTexts();
        // Date and time texts of t; false where the C library's local time is not Qt's.
        bool Texts(qint64 t, QString& date, QString& time);

    private:
        QLocale m_locale;
        QString m_timeFormat;   // the long time format, the zone's name written in; empty where that differs
        QHash<qint64, QString> m_dates;   // by day since the epoch
        QHash<int, QString> m_times;      // by second of the day
    };
    // The export's description: the filled template alone, a user level as its number.
    // `texts` keeps the span texts across the records of one export.
    static QString ExportDescription(const CLogBean& record, TimeTexts* texts = nullptr);

public slots:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

private:
    QList<CLogBean>* m_pRecords = nullptr;
};
