#pragma once
// Table model of the operation log page: time, user and description of the page's records.
#include <QByteArray>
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
    // Dates and times filled into log texts: the log time's own format, in the client's language.
    static constexpr const char* kDateFormat = "yyyy-MM-dd";
    static constexpr const char* kTimeFormat = "hh:mm:ss";
    // Local date and time texts of playback spans and the templates' bytes, kept for the
    // records of one export.
    class TimeTexts
    {
    public:
        TimeTexts();
        // Date and time texts of t; false where the C library's local time is not Qt's.
        bool Texts(qint64 t, QString& date, QString& time);
        // The same as UTF-8: the date's bytes stay valid while this lives; the time is written
        // into `time`.
        bool TextBytes(qint64 t, const QByteArray*& date, QByteArray& time);
        // The UTF-8 template of a code; null where a placeholder needs the text path.
        const QByteArray* Template(int code);

    private:
        // Local day and second of the day of t, by the zone offset of its quarter hour.
        bool LocalFields(qint64 t, qint64& day, int& second);
        // The time text of a second of the day into `time`.
        void TimeText(int second, QByteArray& time);

        // An hour's time texts as its text at minute 37, second 48 with those two numbers
        // replaced, where that gives Qt's texts.
        struct Hour
        {
            bool known = false;
            bool composed = false;
            bool minutesFirst = true;
            QByteArray parts[3];   // before, between and after the two numbers
        };
        Hour m_hours[24];
        QByteArray m_startTime, m_endTime;   // AppendExportField's span times
        QByteArray m_text;                   // and its description
        friend class LogModel;
        QLocale m_locale;       // the client's language
        QString m_timeFormat;
        QHash<qint64, QByteArray> m_dates;   // by day since the epoch
        QHash<int, QByteArray> m_times;      // by second of the day
        QHash<qint64, long> m_offsets;       // by quarter hour since the epoch
        QHash<int, QByteArray> m_templates;  // by code; empty with m_slowTemplates
        QHash<int, bool> m_slowTemplates;
    };
    // The export's description: the filled template alone, a user level as its number.
    // `texts` keeps the span texts across the records of one export.
    static QString ExportDescription(const CLogBean& record, TimeTexts* texts = nullptr);
    // Appends the bytes of CsvText::Field(ExportDescription(record, texts), true).toUtf8().
    static void AppendExportField(QByteArray& out, const CLogBean& record, TimeTexts* texts);

public slots:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

private:
    QList<CLogBean>* m_pRecords = nullptr;
};
