/*
 * Start stores the total, the search condition and the file. Each OnRequest call runs RequestChunk
 * repeatedly for up to 15 ms. Every RequestChunk fetches one page from the service and hands it on
 * through records. OnExport turns a received page into CSV lines with a per-export cache of type,
 * level and status fields and writes them in one call. Once nothing remains, the next RequestChunk
 * flushes the file and emits isSucceed(true, path). A fetch error, a short write or a failed flush
 * goes through Fail, which ends the export with isSucceed(false).
 */
#include "alarm_request_export.h"
#include "CServiceManager.h"
#include "alarmrecord_form.h"
#include "common_csv_text.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <utility>

namespace {
QString headerText(const char* text)
{
    // Uses the same context as the QT_TRANSLATE_NOOP markers below, so the marked header texts
    // find their translations.
    return QCoreApplication::translate("AlarmRecordHistory", text);
}
} // namespace

RequestExport::RequestExport(QObject* parent) : QObject(parent) {}

void RequestExport::Start(int total, const CAlarmQueryCond& cond, QFile* file)
{
    m_total = total;
    m_remaining = total;
    m_cond = cond;
    m_chunkSize = 200;
    m_file = file;
    m_finished = false;
    m_cache = FieldCache();   // sub-type names may have changed since the last export
}

void RequestExport::Stop()
{
    // Emits nothing. RequestChunk returns at once because m_finished is set, and OnExport returns
    // because the file is null.
    m_file = nullptr;
    m_finished = true;
}

QString RequestExport::HeaderLine()
{
    static const char* const kHeaders[] = {
        QT_TRANSLATE_NOOP("AlarmRecordHistory", "Alarm Time"),
        QT_TRANSLATE_NOOP("AlarmRecordHistory", "Alarm Source"),
        QT_TRANSLATE_NOOP("AlarmRecordHistory", "Alarm Type"),
        QT_TRANSLATE_NOOP("AlarmRecordHistory", "Alarm Level"),
        QT_TRANSLATE_NOOP("AlarmRecordHistory", "Alarm Status"),
        QT_TRANSLATE_NOOP("AlarmRecordHistory", "Acknowledged By"),
        QT_TRANSLATE_NOOP("AlarmRecordHistory", "Acknowledged At"),
        QT_TRANSLATE_NOOP("AlarmRecordHistory", "Remarks"),
    };
    QStringList header;
    for (const char* text : kHeaders)
        header << headerText(text);
    return CsvText::Line(header)
        + QLatin1Char('\n');
}

QString RequestExport::RecordLine(const CAlarmBean& a)
{
    // A fresh cache on each call, so RecordLine keeps no state between records.
    FieldCache cache;
    QByteArray line;
    AppendRecord(line, a, cache);
    return QString::fromUtf8(line);
}

void RequestExport::AppendRecord(QByteArray& line, const CAlarmBean& a, FieldCache& cache)
{
    auto field = [](const QString& text) { return CsvText::Field(text, false).toUtf8(); };
    // Alarm type in the high 32 bits, sub type as unsigned in the low 32. Type 3 with sub type 5
    // gives (3 << 32) | 5, distinct from type 5 with sub type 3.
    const qint64 typeKey = (qint64(a.alarmType) << 32) | quint32(a.subType);
    auto type = cache.types.constFind(typeKey);
    if (type == cache.types.constEnd())
        type = cache.types.insert(typeKey, field(AlarmRecordForm::GetAlarmTypeText(a.alarmType, a.subType)));
    auto level = cache.levels.constFind(a.level);
    if (level == cache.levels.constEnd())
        level = cache.levels.insert(a.level, field(AlarmRecordForm::GetAlarmLevelText(a.level)));
    // Index 1 for acknowledged, 0 otherwise. A null array means the text is not cached yet.
    QByteArray& status = cache.status[a.acknowledged != 0 ? 1 : 0];
    if (status.isNull())
        status = field(AlarmRecordForm::GetAlarmStatusText(a.acknowledged != 0));

    // Field order must match HeaderLine: time, source, type, level, status, acknowledged by,
    // acknowledged at, remarks.
    CsvText::AppendField(line, a.alarmTime, false);
    line += ',';
    CsvText::AppendField(line, a.sourceName, true);
    line += ',';
    line += *type;
    line += ',';
    line += *level;
    line += ',';
    line += status;
    line += ',';
    CsvText::AppendField(line, a.ackUser, true);
    line += ',';
    CsvText::AppendField(line, a.ackTime, false);
    line += ',';
    CsvText::AppendField(line, a.remarks, true);
    line += '\n';
}

void RequestExport::OnRequest()
{
    // Chunks one after another for a short slice of time, so the event loop runs in between.
    QElapsedTimer slice;
    slice.start();
    // A do-while, so each call fetches at least one chunk even if the slice has already run out.
    do {
        RequestChunk();
    } while (!m_finished && !slice.hasExpired(kSliceMs));
}

void RequestExport::RequestChunk()
{
    if (m_finished)
        return;
    if (m_remaining > 0) {
        CAlarmQueryCond cond = m_cond;
        cond.pageSize = m_chunkSize;
        // The page starts after what was already asked for. With total 450 and 250 remaining,
        // pageStart is 200 and asked is 200.
        cond.pageStart = m_total - m_remaining;
        const int asked = qMin(m_chunkSize, m_remaining);
        std::list<CAlarmBean> alarms;
        const int code = CServiceManager::GetInstance()->AlarmQueryElement(cond, alarms);
        if (code != 0) {
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
            Fail();
            return;
        }
        // Subtracts the full chunk size. For the last chunk, 50 remaining becomes -150, which the
        // > 0 test still treats as done.
        m_remaining -= m_chunkSize;
        // Fewer than asked: the stored result ended early.
        if (static_cast<int>(alarms.size()) < asked)
            m_remaining = 0;
        emit records(std::move(alarms));   // handed over, not copied
        return;
    }
    // What the file's buffer still holds must reach the disk before success is announced.
    if (!m_file || !m_file->flush()) {
        Fail();
        return;
    }
    m_finished = true;
    emit isSucceed(true, m_file->fileName());
}

void RequestExport::OnExport(const std::list<CAlarmBean>& alarms)
{
    // Empty chunks and chunks arriving after the end or after Stop are dropped.
    if (alarms.empty() || !m_file || m_finished)
        return;
    // The chunk's lines written in one block.
    if (m_line.capacity() < 64 * 1024)
        m_line.reserve(64 * 1024);   // kept across chunks: resize(0) keeps a reserved capacity
    m_line.resize(0);
    int written = 0;
    for (const CAlarmBean& a : alarms) {
        AppendRecord(m_line, a, m_cache);
        ++written;
    }
    // A partial write fails the whole export, and progress is reported only for fully written
    // chunks.
    if (m_file->write(m_line) != m_line.size()) {
        Fail();
        return;
    }
    // The count covers this chunk only, not a running total.
    emit update_progress(written);
}

void RequestExport::Fail()
{
    // Set before emitting, so any later OnRequest or OnExport does nothing.
    m_finished = true;
    emit isSucceed(false);
}
