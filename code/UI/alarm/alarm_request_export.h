#pragma once
// Exporter of the alarm history: on each tick fetches the next chunks of the kept search and
// writes them to the CSV file, one line per record; announces the end once.
#include "svc_rec_alarm.h"
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <list>

class QFile;

class RequestExport : public QObject
{
    Q_OBJECT
public:
    explicit RequestExport(QObject* parent = nullptr);

    // A new export of the total records that the search cond counted, into file (not owned).
    void Start(int total, const CAlarmQueryCond& cond, QFile* file);
    // Forgets the file; later ticks and chunks do nothing.
    void Stop();

    int Total() const { return m_total; }
    int Remaining() const { return m_remaining; }
    int ChunkSize() const { return m_chunkSize; }

    // The header line and one record's line, each ending in "\n".
    static QString HeaderLine();
    static QString RecordLine(const CAlarmBean& alarm);

signals:
    void records(std::list<CAlarmBean> alarms);
    // A chunk could not be fetched or written; always false.
    void isSucceed(bool ok);
    // Every chunk is written: true and the file's name.
    void isSucceed(bool ok, QString path);
    // Records just written.
    void update_progress(int iProgress);

public slots:
    // The next chunks for a few milliseconds, or the end once every chunk is written.
    void OnRequest();
    void OnExport(const std::list<CAlarmBean>& alarms);

private:
    // The vocabulary texts of one export as CSV fields, looked up once each.
    struct FieldCache
    {
        QHash<qint64, QByteArray> types;
        QHash<int, QByteArray> levels;
        QByteArray status[2];
    };
    static void AppendRecord(QByteArray& line, const CAlarmBean& alarm, FieldCache& cache);
    void RequestChunk();
    void Fail();

    static constexpr int kSliceMs = 15;

    FieldCache m_cache;
    QByteArray m_line;   // a chunk's lines

    int m_total = 0;
    int m_remaining = 0;
    int m_chunkSize = 200;
    CAlarmQueryCond m_cond;
    QFile* m_file = nullptr;
    bool m_finished = true;
};
