/*
 * Produces the texts of the operation log table and the export's CSV description field for each
 * CLogBean. The model reads a record list it is given by pointer and writes its rows back into
 * that list when they are reordered. data() fills the description column through Description(),
 * which fills the code's template and, for log types 1 and 2, sets it into a result sentence. An
 * export uses one TimeTexts. AppendExportField fills the template on UTF-8 bytes with cached date
 * and time texts where the bytes are sure to match the text path. Otherwise it falls back to
 * ExportDescription and CsvText::Field.
 */
#include "admin_logmodel.h"
#include "admin_userinfo.h"
#include "common_csv_text.h"
#include "txt_errcode.h"
#include "txt_logstr.h"
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QTime>
#include <climits>
#include <cstring>
#include <ctime>
#include <string>

namespace {
constexpr int kModuleUsers = 4;
constexpr int kModuleConfig = 5;
constexpr int kCodePlayback = 45;

QString utf8(const std::string& s)
{
    // Record strings are read as UTF-8, so ASCII bytes pass through unchanged, which the export's
    // byte path relies on.
    return QString::fromStdString(s);
}

// Fills %1, %2 ... in one pass: a value holding "%2" stays as it is; a placeholder without a
// value stays in the text.
QString fill(const QString& tmpl, const QStringList& values)
{
    QString out;
    out.reserve(tmpl.size() + 32);
    for (int i = 0; i < tmpl.size(); ++i) {
        const QChar c = tmpl.at(i);
        // isDigit accepts any Unicode digit, not only ASCII; only one digit is read, so "%10" is
        // %1 followed by "0". Example: "%1 at %2" with {"cam"} gives "cam at %2".
        if (c == QLatin1Char('%') && i + 1 < tmpl.size() && tmpl.at(i + 1).isDigit()) {
            const int n = tmpl.at(i + 1).digitValue();
            if (n >= 1 && n <= values.size()) {
                out.append(values.at(n - 1));
                ++i;
                continue;
            }
        }
        out.append(c);
    }
    return out;
}

// "<camera>/S<start>/E<end>": the last two parts are the span, the rest the camera's name
// (which may hold a slash). Missing parts give an empty name and time 0.
QString playbackText(const QString& tmpl, const QString& param1, LogModel::TimeTexts* texts = nullptr)
{
    QStringList parts = param1.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    QString name;
    qint64 start = 0;
    qint64 end = 0;
    // Example: "Hall/A/S100/E200" gives the name "Hall/A", start 100 and end 200. "Cam/S100" gives
    // the name Cam, start 100 and end 0. mid(1) drops the first character whatever it is.
    if (parts.size() >= 3) {
        end = parts.takeLast().mid(1).toLongLong();
        start = parts.takeLast().mid(1).toLongLong();
        name = parts.join(QLatin1Char('/'));
    } else {
        name = parts.value(0);
        start = parts.value(1).mid(1).toLongLong();
    }
    // The cached texts are used unless either instant is one LocalFields refuses; then both are
    // formatted through QDateTime with the default locale.
    if (texts) {
        QString sd, st, ed, et;
        if (texts->Texts(start, sd, st) && texts->Texts(end, ed, et))
            return fill(tmpl, {name, sd, st, ed, et});
    }
    const QLocale locale;
    const QDateTime s = QDateTime::fromSecsSinceEpoch(start);
    const QDateTime e = QDateTime::fromSecsSinceEpoch(end);
    const QString dateFormat = QLatin1String(LogModel::kDateFormat);
    const QString timeFormat = QLatin1String(LogModel::kTimeFormat);
    return fill(tmpl, {name, locale.toString(s.date(), dateFormat), locale.toString(s.time(), timeFormat),
                       locale.toString(e.date(), dateFormat), locale.toString(e.time(), timeFormat)});
}

QString levelText(const QString& number)
{
    bool ok = false;
    const int level = number.toInt(&ok);
    // A level that is not a number reaches UserLevelText as -1.
    return UserInfo::UserLevelText(ok ? level : -1);
}
} // namespace

LogModel::LogModel(QTableView* view, QList<CLogBean>* records, QObject* parent)
    : ModelEx(view, parent), m_pRecords(records)
{
    // Three columns with no check column: time, user and description.
    SetFirstColumnCheckable(false);
    m_listHeader << tr("Log Time") << tr("Username") << tr("Log Description");
}

int LogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_pRecords ? 0 : m_pRecords->size();
}

int LogModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant LogModel::data(const QModelIndex& index, int role) const
{
    // Indexes of another model, or past the end of the list, give an empty value.
    if (!index.isValid() || index.model() != this || !m_pRecords || index.row() >= m_pRecords->size())
        return QVariant();
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    const CLogBean& r = m_pRecords->at(index.row());
    switch (index.column()) {
    case 0: return utf8(r.logTime);
    case 1: return utf8(r.logUser);
    case 2: return Description(r);
    default: return QVariant();
    }
}

// Accepts any valid index of this model and stores nothing; cell texts come only from the records.
bool LogModel::setData(const QModelIndex& index, const QVariant&, int)
{
    return index.isValid() && index.model() == this;
}

QString LogModel::Description(const CLogBean& record)
{
    const QString tmpl = TxtLogStr::GetInstance()->GetText(record.textCode);
    const QString p1 = utf8(record.param1);
    const QString p2 = utf8(record.param2);
    QString text;
    // The users module is tested first, so its p2 is always shown as a level. A configuration
    // record with p2 keeps its template unfilled, and the playback span is parsed only when p2 is
    // empty.
    if (record.logModule == kModuleUsers)
        text = fill(tmpl, {p1, levelText(p2)});
    else if (record.logModule == kModuleConfig && !p2.isEmpty())
        text = tmpl;
    else if (!p2.isEmpty())
        text = fill(tmpl, {p1, p2});
    else if (!p1.isEmpty())
        text = record.textCode == kCodePlayback ? playbackText(tmpl, p1) : fill(tmpl, {p1});
    else
        text = tmpl;
    // Only log types 1 and 2 get the result sentence. Result 0 reads as succeeded; any other
    // value, say 5, adds the error text of 5 followed by "(5)".
    if (record.logType != 1 && record.logType != 2)
        return text;
    if (record.result == 0)
        return fill(tr("User %1 %2, operation result: succeeded"), {utf8(record.logUser), text});
    return fill(tr("User %1 %2, operation result: failed, reason:%3(%4)"),
                {utf8(record.logUser), text, TxtErrCode::GetInstance()->GetEmbeddedText(record.result),
                 QString::number(record.result)});
}

// The instants Qt converts to local time through localtime_r; outside them it takes its own way.
constexpr qint64 kLastCivilSecond = 2145916799;

LogModel::TimeTexts::TimeTexts() : m_timeFormat(QLatin1String(kTimeFormat))
{
    // Reserved, so that emptying them keeps their room.
    m_startTime.reserve(64);
    m_endTime.reserve(64);
    m_text.reserve(512);
    tzset();   // once for the export; the zone may have changed since the last look
}

bool LogModel::TimeTexts::LocalFields(qint64 t, qint64& day, int& second)
{
    // Outside 0..kLastCivilSecond there are no texts, and callers fall back to Qt's own
    // formatting.
    if (t < 0 || t > kLastCivilSecond)
        return false;
    constexpr qint64 kQuarter = 900;
    constexpr long kNoOffset = LONG_MIN;
    // Example: t = 1000 is in quarter 1, which covers 900..1799. Its offset is kept only if both
    // ends have the same offset and UTC shifted by it gives the same local fields; otherwise
    // LONG_MIN marks the quarter.
    const qint64 quarter = t / kQuarter;
    auto it = m_offsets.find(quarter);
    if (it == m_offsets.end()) {
        // One offset for the whole quarter, and local fields that are the UTC fields shifted
        // by it (no leap seconds); else each instant asks the C library.
        long offset = kNoOffset;
        const std::time_t a = std::time_t(quarter * kQuarter);
        const std::time_t b = std::time_t(quarter * kQuarter + kQuarter - 1);
        std::tm la{}, lb{}, ga{};
        if (localtime_r(&a, &la) && localtime_r(&b, &lb) && la.tm_gmtoff == lb.tm_gmtoff) {
            const std::time_t shifted = std::time_t(a + la.tm_gmtoff);
            if (gmtime_r(&shifted, &ga) && ga.tm_year == la.tm_year && ga.tm_mon == la.tm_mon
                && ga.tm_mday == la.tm_mday && ga.tm_hour == la.tm_hour && ga.tm_min == la.tm_min
                && ga.tm_sec == la.tm_sec)
                offset = la.tm_gmtoff;
        }
        // The LONG_MIN mark is cached as well, so each quarter is checked against the C library
        // once per TimeTexts.
        it = m_offsets.insert(quarter, offset);
    }
    if (*it != kNoOffset) {
        const qint64 local = t + *it;
        // Floor division: local = -3600 gives day -1 and second 82800, where plain division would
        // give day 0.
        day = local / 86400 - (local % 86400 < 0 ? 1 : 0);
        second = int(local - day * 86400);
        return true;
    }
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    if (!localtime_r(&tt, &tm))
        return false;
    // Day count since the epoch is the difference of the two Julian days.
    day = QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday).toJulianDay() - QDate(1970, 1, 1).toJulianDay();
    second = tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    return true;
}

void LogModel::TimeTexts::TimeText(int second, QByteArray& time)
{
    // Example: second 50000 gives h 13, m 53 and sec 20.
    const int h = second / 3600;
    const int m = second / 60 % 60;
    const int sec = second % 60;
    auto qtText = [this](int hh, int mm, int ss) {
        const QTime clock(hh, mm, ss);
        return m_locale.toString(clock, m_timeFormat).toUtf8();
    };
    // Each of the 24 hours learns its layout once. If Qt writes "13:37:48", the parts are "13:",
    // ":" and "", minutesFirst is set, and m 5 with sec 6 composes "13:05:06".
    Hour& hour = m_hours[h];
    auto compose = [&hour](int mm, int ss, QByteArray& out) {
        const char a[2] = {char('0' + (hour.minutesFirst ? mm : ss) / 10), char('0' + (hour.minutesFirst ? mm : ss) % 10)};
        const char b[2] = {char('0' + (hour.minutesFirst ? ss : mm) / 10), char('0' + (hour.minutesFirst ? ss : mm) % 10)};
        out.append(hour.parts[0]).append(a, 2).append(hour.parts[1]).append(b, 2).append(hour.parts[2]);
    };
    if (!hour.known) {
        hour.known = true;
        const QByteArray sample = qtText(h, 37, 48);
        const int at37 = sample.indexOf("37");
        const int at48 = sample.indexOf("48");
        // The layout is learned only when 37 and 48 each occur once and do not overlap, so the
        // split points are unambiguous.
        if (at37 >= 0 && at48 >= 0 && sample.indexOf("37", at37 + 1) < 0 && sample.indexOf("48", at48 + 1) < 0
            && (at37 + 2 <= at48 || at48 + 2 <= at37)) {
            hour.minutesFirst = at37 < at48;
            const int first = qMin(at37, at48);
            const int second2 = qMax(at37, at48);
            hour.parts[0] = sample.left(first);
            hour.parts[1] = sample.mid(first + 2, second2 - first - 2);
            hour.parts[2] = sample.mid(second2 + 2);
            hour.composed = true;
            // Both numbers written with two digits, whatever their values.
            const int checks[][2] = {{0, 0}, {5, 6}, {10, 9}, {59, 59}, {1, 30}, {48, 37}};
            for (const auto& c : checks) {
                QByteArray made;
                compose(c[0], c[1], made);
                // One differing check sends the hour to the per-second cache for the life of this
                // TimeTexts.
                if (made != qtText(h, c[0], c[1])) {
                    hour.composed = false;
                    break;
                }
            }
        }
    }
    if (hour.composed) {
        time.resize(0);
        compose(m, sec, time);
        return;
    }
    // Per-second cache for hours that cannot be composed, with at most 86400 entries.
    auto ti = m_times.find(second);
    if (ti == m_times.end())
        ti = m_times.insert(second, qtText(h, m, sec));
    time = *ti;
}

bool LogModel::TimeTexts::TextBytes(qint64 t, const QByteArray*& date, QByteArray& time)
{
    qint64 day = 0;
    int second = 0;
    if (!LocalFields(t, day, second))
        return false;
    auto di = m_dates.find(day);
    if (di == m_dates.end())
        di = m_dates.insert(day, m_locale.toString(QDate(1970, 1, 1).addDays(day), QLatin1String(kDateFormat)).toUtf8());
    date = &*di;
    TimeText(second, time);
    return true;
}

bool LogModel::TimeTexts::Texts(qint64 t, QString& date, QString& time)
{
    const QByteArray* d = nullptr;
    QByteArray c;
    if (!TextBytes(t, d, c))
        return false;
    date = QString::fromUtf8(*d);
    time = QString::fromUtf8(c);
    return true;
}

const QByteArray* LogModel::TimeTexts::Template(int code)
{
    auto it = m_templates.find(code);
    if (it == m_templates.end()) {
        QByteArray bytes = TxtLogStr::GetInstance()->GetText(code).toUtf8();
        // A '%' before a digit outside ASCII is a placeholder to the text path.
        bool slow = false;
        for (int i = 0; i + 1 < bytes.size() && !slow; ++i)
            slow = bytes.at(i) == '%' && static_cast<unsigned char>(bytes.at(i + 1)) >= 0x80;
        // A slow code is stored with an empty template and gets null, which sends its records to
        // the text path.
        m_slowTemplates.insert(code, slow);
        it = m_templates.insert(code, slow ? QByteArray() : bytes);
    }
    return m_slowTemplates.value(code) ? nullptr : &*it;
}

QString LogModel::ExportDescription(const CLogBean& record, TimeTexts* texts)
{
    const QString tmpl = TxtLogStr::GetInstance()->GetText(record.textCode);
    const QString p1 = utf8(record.param1);
    const QString p2 = utf8(record.param2);
    // Unlike Description, there are no module branches and no result sentence, so a users record's
    // p2 is filled in as it is.
    if (!p2.isEmpty())
        return fill(tmpl, {p1, p2});
    if (!p1.isEmpty())
        return record.textCode == kCodePlayback ? playbackText(tmpl, p1, texts) : fill(tmpl, {p1});
    return tmpl;
}

namespace {

// A byte span the caller keeps alive; the spans are not owned or copied.
struct Piece
{
    const char* data;
    int size;
};

// ASCII bytes come back unchanged through utf8() and toUtf8(), so filling them as bytes gives the
// text path's result.
bool ascii(const std::string& s)
{
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// fill() on UTF-8 bytes, for a template whose placeholders are all ASCII.
void fillBytes(QByteArray& out, const QByteArray& tmpl, std::initializer_list<Piece> values)
{
    const char* t = tmpl.constData();
    const int n = tmpl.size();
    int run = 0;   // start of the literal text not yet appended
    for (int i = 0; i + 1 < n; ++i) {
        // Matches fill() on ASCII: only '1'..'9' up to the value count are replaced, so "%1-%3"
        // with two values keeps "%3". Literal runs are appended whole from `run`.
        if (t[i] == '%' && t[i + 1] >= '1' && t[i + 1] <= '9' && t[i + 1] - '0' <= int(values.size())) {
            const Piece& v = values.begin()[t[i + 1] - '0' - 1];
            out.append(t + run, i - run);
            out.append(v.data, v.size);
            ++i;
            run = i + 1;
        }
    }
    // Appends the tail after the last placeholder, including a final lone '%'.
    out.append(t + run, n - run);
}

// The number QString::toLongLong reads from a span part after its letter, where the part is
// empty or plain digits; false where it needs Qt's own reading.
bool spanNumber(const char* p, const char* end, qint64& v)
{
    v = 0;
    // Nineteen digits could overflow qint64, while eighteen always stay below 10^18. An empty part
    // reads as 0, as toLongLong gives.
    if (end - p > 18)
        return false;
    for (; p != end; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        v = v * 10 + (*p - '0');
    }
    return true;
}

} // namespace

void LogModel::AppendExportField(QByteArray& out, const CLogBean& record, TimeTexts* texts)
{
    // texts is dereferenced, so it must not be null here, unlike in ExportDescription.
    const QByteArray* tmpl = texts->Template(record.textCode);
    const std::string& p1 = record.param1;
    const std::string& p2 = record.param2;
    if (!tmpl || !ascii(p1) || !ascii(p2)) {
        out += CsvText::Field(ExportDescription(record, texts), true).toUtf8();
        return;
    }
    QByteArray& text = texts->m_text;
    // m_text is reused by every record of the export, so it is emptied before each fill.
    text.resize(0);
    // The branches follow ExportDescription in the same order, so both paths choose the same case.
    if (!p2.empty()) {
        fillBytes(text, *tmpl, {{p1.data(), int(p1.size())}, {p2.data(), int(p2.size())}});
    } else if (!p1.empty() && record.textCode != kCodePlayback) {
        fillBytes(text, *tmpl, {{p1.data(), int(p1.size())}});
    } else if (!p1.empty()) {
        // "<camera>/S<start>/E<end>" with both numbers plainly written; else the text path.
        const size_t last = p1.rfind('/');
        // Example: "Cam/S100/E200" gives last 8 and before 3. The start digits run from 5 to 8,
        // the end digits from 10 to 13, and the name is bytes 0..3. With last 0 there is no
        // earlier slash to look for.
        const size_t before = last == std::string::npos || last == 0 ? std::string::npos : p1.rfind('/', last - 1);
        qint64 start = 0, end = 0;
        const QByteArray *sd = nullptr, *ed = nullptr;
        QByteArray& st = texts->m_startTime;
        QByteArray& et = texts->m_endTime;
        const char* b = p1.data();
        // Fewer than two slashes, a part without its letter, digits spanNumber refuses, or a time
        // LocalFields refuses all leave the record to the text path.
        if (before == std::string::npos || last - before < 2 || p1.size() - last < 2
            || !spanNumber(b + before + 2, b + last, start) || !spanNumber(b + last + 2, b + p1.size(), end)
            || !texts->TextBytes(start, sd, st) || !texts->TextBytes(end, ed, et)) {
            out += CsvText::Field(ExportDescription(record, texts), true).toUtf8();
            return;
        }
        fillBytes(text, *tmpl,
                  {{b, int(before)}, {sd->constData(), sd->size()}, {st.constData(), st.size()},
                   {ed->constData(), ed->size()}, {et.constData(), et.size()}});
    } else {
        text.append(*tmpl);
    }
    CsvText::AppendField(out, text.constData(), text.size(), true);
}

void LogModel::OnChangePos(int a, int b)
{
    // Indices outside the list are ignored, and the list is left unchanged.
    if (!m_pRecords || a < 0 || b < 0 || a >= m_pRecords->size() || b >= m_pRecords->size())
        return;
    m_pRecords->swapItemsAt(a, b);
}

void LogModel::ReorderRows(const std::vector<int>& order)
{
    // OnChangePos is handed to ModelEx's Swaps as its swap step, so each swap it makes is also
    // made in the shared record list.
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool LogModel::MovesRows() const
{
    return true;
}
