#include "admin_logmodel.h"
#include "admin_userinfo.h"
#include "txt_errcode.h"
#include "txt_logstr.h"
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QTime>
#include <ctime>

namespace {
constexpr int kModuleUsers = 4;
constexpr int kModuleConfig = 5;
constexpr int kCodePlayback = 45;

QString utf8(const std::string& s)
{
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
    if (parts.size() >= 3) {
        end = parts.takeLast().mid(1).toLongLong();
        start = parts.takeLast().mid(1).toLongLong();
        name = parts.join(QLatin1Char('/'));
    } else {
        name = parts.value(0);
        start = parts.value(1).mid(1).toLongLong();
    }
    if (texts) {
        QString sd, st, ed, et;
        if (texts->Texts(start, sd, st) && texts->Texts(end, ed, et))
            return fill(tmpl, {name, sd, st, ed, et});
    }
    const QLocale locale = QLocale::system();
    const QDateTime s = QDateTime::fromSecsSinceEpoch(start);
    const QDateTime e = QDateTime::fromSecsSinceEpoch(end);
    return fill(tmpl, {name, locale.toString(s.date(), QLocale::ShortFormat), locale.toString(s.time(), QLocale::LongFormat),
                       locale.toString(e.date(), QLocale::ShortFormat), locale.toString(e.time(), QLocale::LongFormat)});
}

QString levelText(const QString& number)
{
    bool ok = false;
    const int level = number.toInt(&ok);
    return UserInfo::UserLevelText(ok ? level : -1);
}
} // namespace

LogModel::LogModel(QTableView* view, QList<CLogBean>* records, QObject* parent)
    : ModelEx(view, parent), m_pRecords(records)
{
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

// A long time text names the current zone, which costs the C library a look at the zone file
// each time; the format with that name written in as text gives the same texts without it.
QString zoneWrittenIn(const QString& format, const QString& zone)
{
    QString quoted = zone;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    quoted = QLatin1Char('\'') + quoted + QLatin1Char('\'');
    QString out;
    bool inQuote = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            inQuote = !inQuote;
        if (!inQuote && c == QLatin1Char('t'))
            out += quoted;
        else
            out += c;
    }
    return out;
}

LogModel::TimeTexts::TimeTexts() : m_locale(QLocale::system())
{
    tzset();   // once for the export; the zone may have changed since the last look
    const QString format = zoneWrittenIn(m_locale.timeFormat(QLocale::LongFormat),
                                         QDateTime::currentDateTime().timeZoneAbbreviation());
    for (const QTime& t : {QTime(0, 0, 0), QTime(9, 5, 7), QTime(12, 0, 0), QTime(13, 45, 59), QTime(23, 59, 59)}) {
        if (m_locale.toString(t, format) != m_locale.toString(t, QLocale::LongFormat))
            return;
    }
    m_timeFormat = format;
}

bool LogModel::TimeTexts::Texts(qint64 t, QString& date, QString& time)
{
    if (t < 0 || t > kLastCivilSecond)
        return false;
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    if (!localtime_r(&tt, &tm))
        return false;
    const QDate d(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    const int second = tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    auto di = m_dates.find(d.toJulianDay());
    if (di == m_dates.end())
        di = m_dates.insert(d.toJulianDay(), m_locale.toString(d, QLocale::ShortFormat));
    auto ti = m_times.find(second);
    if (ti == m_times.end())
        ti = m_times.insert(second, m_timeFormat.isEmpty()
                                        ? m_locale.toString(QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), QLocale::LongFormat)
                                        : m_locale.toString(QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), m_timeFormat));
    date = *di;
    time = *ti;
    return true;
}

QString LogModel::ExportDescription(const CLogBean& record, TimeTexts* texts)
{
    const QString tmpl = TxtLogStr::GetInstance()->GetText(record.textCode);
    const QString p1 = utf8(record.param1);
    const QString p2 = utf8(record.param2);
    if (!p2.isEmpty())
        return fill(tmpl, {p1, p2});
    if (!p1.isEmpty())
        return record.textCode == kCodePlayback ? playbackText(tmpl, p1, texts) : fill(tmpl, {p1});
    return tmpl;
}

void LogModel::OnChangePos(int a, int b)
{
    if (!m_pRecords || a < 0 || b < 0 || a >= m_pRecords->size() || b >= m_pRecords->size())
        return;
    m_pRecords->swapItemsAt(a, b);
}

void LogModel::ReorderRows(const std::vector<int>& order)
{
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool LogModel::MovesRows() const
{
    return true;
}
