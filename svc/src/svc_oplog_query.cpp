// Operation log queries: the client's condition text parsed into bound SQL, the hits kept per
// user, and paging through them.
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_local_time_texts.h"
#include "svc_oplog.h"
#include "svc_prepared.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QMutex>
#include <QSqlQuery>
#include <sqlite3.h>
#include <algorithm>
#include <iterator>
#include <list>
#include <map>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

namespace svc {
namespace oplog {
namespace {

// The token kinds. A TokEnd always closes the token vector, so the parser can look one token ahead
// without a bounds check.
enum TokKind
{
    TokIdent,
    TokInt,
    TokStr,
    TokOp,
    TokEnd
};

// For TokStr, text is the literal's content with the quotes stripped and each doubled quote
// collapsed. For TokInt, it is the digits, with a leading minus sign when one was given.
struct Token
{
    TokKind kind = TokEnd;
    QString text;
};

// Splits the text into names, integers, quoted literals (quotes doubled inside) and the
// operators = != ( ) ,. False on anything else.
bool tokenize(const QString& s, std::vector<Token>& out)
{
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s.at(i);
        // Only a plain space separates tokens. A tab or any other whitespace reaches the final
        // else and rejects the whole text.
        if (c == QLatin1Char(' ')) {
            ++i;
        } else if (c.isLetter() && c.unicode() < 128) {
            int j = i;
            while (j < n && s.at(j).unicode() < 128 && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_')))
                ++j;
            out.push_back({TokIdent, s.mid(i, j - i)});
            i = j;
        } else if (c.isDigit() || (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1).isDigit())) {
            int j = i + 1;
            while (j < n && s.at(j).unicode() < 128 && s.at(j).isDigit())
                ++j;
            out.push_back({TokInt, s.mid(i, j - i)});
            i = j;
        } else if (c == QLatin1Char('\'')) {
            // Reads the literal up to its closing quote: 'it''s' yields the text it's, because the
            // doubled quote is kept once and scanning continues.
            QString lit;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                if (s.at(j) == QLatin1Char('\'')) {
                    if (j + 1 < n && s.at(j + 1) == QLatin1Char('\'')) {
                        lit.append(QLatin1Char('\''));
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                lit.append(s.at(j++));
            }
            // A literal that runs to the end of the text without a closing quote rejects the whole
            // condition.
            if (!closed)
                return false;
            out.push_back({TokStr, lit});
            i = j;
        } else if (c == QLatin1Char('!') && i + 1 < n && s.at(i + 1) == QLatin1Char('=')) {
            out.push_back({TokOp, QStringLiteral("!=")});
            i += 2;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',')) {
            out.push_back({TokOp, QString(c)});
            ++i;
        } else {
            return false;
        }
    }
    // This sentinel is what lets Parser::peek and Parser::next stop at the end without checking
    // the index.
    out.push_back({TokEnd, QString()});
    return true;
}

// These are the columns a clause may compare with an integer, and only through = or !=.
bool intColumn(const QString& c)
{
    return c == QLatin1String("fl_log_type") || c == QLatin1String("fl_log_module") || c == QLatin1String("fl_log_result");
}

// Text columns take = and != with a quoted literal, as well as LIKE, BETWEEN and IN.
bool textColumn(const QString& c)
{
    return c == QLatin1String("fl_log_user") || c == QLatin1String("fl_log_devname") || c == QLatin1String("fl_log_time");
}

// The body of a LIKE literal between its leading and trailing '%' as a literal substring.
QString likePattern(const QString& body)
{
    QString out;
    out.reserve(body.size() + 2);
    out.append(QLatin1Char('%'));
    for (const QChar c : body) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out.append(QLatin1Char('\\'));
        out.append(c);
    }
    out.append(QLatin1Char('%'));
    return out;
}

// Upper bound on the values of one IN list. The value after the 20000th rejects the condition.
constexpr int kMaxInItems = 20000;

// A recursive-descent parser over a token vector that it only references, so the tokens must
// outlive it. Column names in the produced SQL come from the fixed column checks, and every value
// goes into binds behind a ? placeholder.
class Parser
{
public:
    explicit Parser(const std::vector<Token>& t) : m_t(t) {}

    bool parse(Condition& out)
    {
        // An empty condition succeeds with empty sql and no binds, and the caller then writes
        // WHERE 1.
        if (peek().kind == TokEnd)
            return true;
        // The grammar is clause (AND clause)*. There is no OR and no grouping with parentheses.
        for (;;) {
            if (!clause(out))
                return false;
            if (peek().kind == TokEnd)
                return true;
            if (!keyword("AND"))
                return false;
            out.sql.append(QLatin1String(" AND "));
        }
    }

private:
    const Token& peek() const { return m_t[m_pos]; }
    // Returns the current token and advances, but never past the final TokEnd. Repeated reads at
    // the end keep returning TokEnd, so a truncated clause fails its kind check instead of reading
    // out of range.
    const Token& next() { return m_t[m_pos < m_t.size() - 1 ? m_pos++ : m_pos]; }
    // The match is case-sensitive, so "and" or "like" in lower case is not a keyword and rejects
    // the condition.
    bool keyword(const char* k)
    {
        if (peek().kind == TokIdent && peek().text == QLatin1String(k)) {
            next();
            return true;
        }
        return false;
    }
    bool op(const char* o)
    {
        if (peek().kind == TokOp && peek().text == QLatin1String(o)) {
            next();
            return true;
        }
        return false;
    }

    bool clause(Condition& out)
    {
        const Token col = next();
        if (col.kind != TokIdent || !(intColumn(col.text) || textColumn(col.text)))
            return false;
        const bool isInt = intColumn(col.text);
        if (peek().kind == TokOp && (peek().text == QLatin1String("=") || peek().text == QLatin1String("!="))) {
            const bool equal = next().text == QLatin1String("=");
            const Token v = next();
            if (isInt && v.kind == TokInt) {
                bool ok = false;
                // toInt fails when the value overflows int, so for example 99999999999 rejects the
                // condition.
                const int value = v.text.toInt(&ok);
                if (!ok)
                    return false;
                out.binds.append(value);
            } else if (!isInt && v.kind == TokStr) {
                out.binds.append(v.text);
            } else {
                return false;
            }
            // != is written as SQL <>, and the value was already appended to binds in the same
            // order as its placeholder.
            out.sql.append(col.text + (equal ? QLatin1String(" = ?") : QLatin1String(" <> ?")));
            return true;
        }
        // Integer columns accept nothing beyond = and !=.
        if (isInt)
            return false;
        if (keyword("LIKE")) {
            const Token v = next();
            // The literal must start and end with %. A lone "%" has size 1 and fails, while "%%"
            // gives an empty body and the pattern %%, which matches every non-null value.
            if (v.kind != TokStr || v.text.size() < 2 || !v.text.startsWith(QLatin1Char('%'))
                || !v.text.endsWith(QLatin1Char('%')))
                return false;
            out.sql.append(col.text + QLatin1String(" LIKE ? ESCAPE '\\'"));
            out.binds.append(likePattern(v.text.mid(1, v.text.size() - 2)));
            return true;
        }
        // The AND inside BETWEEN 'a' AND 'b' is consumed here, so parse() never mistakes it for a
        // clause separator.
        if (keyword("BETWEEN")) {
            const Token a = next();
            if (a.kind != TokStr || !keyword("AND"))
                return false;
            const Token b = next();
            if (b.kind != TokStr)
                return false;
            out.sql.append(col.text + QLatin1String(" BETWEEN ? AND ?"));
            out.binds.append(a.text);
            out.binds.append(b.text);
            return true;
        }
        if (keyword("IN")) {
            if (!op("("))
                return false;
            QStringList marks;
            for (;;) {
                const Token v = next();
                // "IN ()" also fails here, because ")" is an operator token and not a literal.
                if (v.kind != TokStr || marks.size() >= kMaxInItems)
                    return false;
                marks.append(QStringLiteral("?"));
                out.binds.append(v.text);
                if (op(")"))
                    break;
                if (!op(","))
                    return false;
            }
            out.sql.append(col.text + QLatin1String(" IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
            return true;
        }
        return false;
    }

    const std::vector<Token>& m_t;
    size_t m_pos = 0;
};

// The hit ids of each user's last query, keyed by user id. LogQueryElement writes them,
// LogGetElement pages through them and reset clears them, all under the mutex.
struct Kept
{
    QMutex mutex;
    std::unordered_map<long long, std::vector<qint64>> byUser;   // user id -> hit ids, newest first
};

Kept& kept()
{
    // A function-local static, created on first use.
    static Kept k;
    return k;
}

const char* const kTimeFormatOplogQuery = "yyyy-MM-dd hh:mm:ss";

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
qint64 daysFromCivil(int y, int m, int d)
{
    // Counts January and February as months of the previous year, so that each leap day falls at
    // the end of a 400-year era's year. Tracing 1970-01-01: y becomes 1969, era 4, yoe 369, doy
    // 306 and doe 135080, so 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// "yyyy-MM-dd hh:mm:ss" read as UTC seconds; false unless the text is exactly that with a valid
// date and time.
bool utcSeconds(const char* c, int size, qint64& secs)
{
    // Only the exact 19-character form is accepted, with no fraction and no zone suffix.
    if (size != 19)
        return false;
    int v[6] = {};
    int field = 0;
    for (int i = 0; i < 19; ++i) {
        // Positions 4 and 7 must hold '-', position 10 a space, and 13 and 16 ':'. Each separator
        // moves on to the next of the six fields.
        const bool sep = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
        if (sep) {
            const char want = i < 10 ? '-' : i == 10 ? ' ' : ':';
            if (c[i] != want)
                return false;
            ++field;
        } else if (c[i] >= '0' && c[i] <= '9') {
            v[field] = v[field] * 10 + (c[i] - '0');
        } else {
            return false;
        }
    }
    // Rejects well-formed text that names no real moment, such as month 13, February 30 or hour
    // 24.
    if (!QDate::isValid(v[0], v[1], v[2]) || !QTime::isValid(v[3], v[4], v[5]))
        return false;
    // Seconds since 1970-01-01 UTC, without leap seconds.
    secs = daysFromCivil(v[0], v[1], v[2]) * 86400 + v[3] * 3600 + v[4] * 60 + v[5];
    return true;
}

// The local time texts of one read, as GetLocalTimeString writes them.
class LocalTexts
{
public:
    // The fast path needs a valid timestamp and a text from m_texts. m_texts lives as long as this
    // object, so one LocalTexts per read serves every row of that read.
    std::string text(const char* utc, int size)
    {
        qint64 secs = 0;
        std::string out;
        if (!utcSeconds(utc, size, secs) || !m_texts.text(secs, out))
            return slow(QString::fromUtf8(utc, size));
        return out;
    }

    static std::string slow(const QString& utc)
    {
        // Text that Qt cannot read in this format is returned unchanged. Otherwise it is taken as
        // UTC and written in the local zone with the same format.
        QDateTime t = QDateTime::fromString(utc, QLatin1String(kTimeFormatOplogQuery));
        if (!t.isValid())
            return utc.toStdString();
        t.setTimeSpec(Qt::UTC);
        return t.toLocalTime().toString(QLatin1String(kTimeFormatOplogQuery)).toStdString();
    }

private:
    LocalTimeTexts m_texts;
};

// Times with any byte at 0x80 or above skip the byte-wise fast path and are decoded as UTF-8 by
// Qt.
bool isAscii(const char* p, int size)
{
    for (int i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    }
    return true;
}


} // namespace

bool parseCondition(const QByteArray& text, Condition& out)
{
    // out is cleared first, so binds from an earlier call never carry over. After a false result
    // it may still hold the clauses parsed before the failure.
    out = Condition();
    std::vector<Token> tokens;
    if (!tokenize(QString::fromUtf8(text), tokens))
        return false;
    Parser p(tokens);
    return p.parse(out);
}

void reset()
{
    Kept& k = kept();
    QMutexLocker lock(&k.mutex);
    // Every user's kept hits are dropped, and LogGetElement returns no records until a new query
    // is run.
    k.byUser.clear();
}

} // namespace oplog
} // namespace svc

using namespace svc;

int CServiceManager::LogQueryElement(const char* where, unsigned int* count)
{
    SVC_ENTER("LogQueryElement", where);
    // The count is zeroed before any other early return, so every outcome below leaves a defined
    // value.
    if (!where || !count)
        return SVC_ERR_INVALID_PARAM;
    *count = 0;
    CUserBean me;
    if (!sessionUser(me))
        return SVC_OK;   // nothing to read before login
    oplog::Condition cond;
    // A malformed condition is reported as invalid before the store is checked.
    if (!oplog::parseCondition(QByteArray(where), cond))
        return SVC_ERR_INVALID_PARAM;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    QString sql = QStringLiteral("SELECT id FROM oplog WHERE ");
    QVariantList binds = cond.binds;
    // The parentheses make the visibility test below apply to the whole parsed condition, so "a =
    // ? AND b = ?" cannot mix with the appended AND. Each visibility bind is appended after the
    // condition's binds, in placeholder order.
    sql += cond.sql.isEmpty() ? QStringLiteral("1") : QLatin1Char('(') + cond.sql + QLatin1Char(')');
    // What the user's level may see: all, the own records, or the own and every operator's.
    const QString own = QString::fromStdString(me.userName);
    if (me.userLevel == 2) {
        sql += QStringLiteral(" AND fl_log_user = ?");
        binds.append(own);
    } else if (me.userLevel != 0) {
        sql += QStringLiteral(" AND (fl_log_user = ? OR fl_log_user IN (SELECT name FROM users WHERE level = 2))");
        binds.append(own);
    }
    // id DESC breaks ties between records of the same second, so the kept order, and with it
    // paging, is deterministic.
    sql += QStringLiteral(" ORDER BY fl_log_time DESC, id DESC");
    QSqlQuery q(Store::db());
    q.setForwardOnly(true);
    if (!Store::exec(q, sql, binds))
        return SVC_ERR_DB_OPERATE;
    std::vector<qint64> ids;
    while (q.next())
        ids.push_back(q.value(0).toLongLong());
    *count = static_cast<unsigned int>(ids.size());
    oplog::Kept& k = oplog::kept();
    QMutexLocker lock(&k.mutex);
    // Replaces this user's earlier hits, so a new query restarts paging for that user.
    k.byUser[me.userId] = std::move(ids);
    return SVC_OK;
}

int CServiceManager::LogGetElement(int offset, unsigned int count, std::list<CLogBean>& records)
{
    SVC_ENTER("LogGetElement", offset, count);
    records.clear();
    CUserBean me;
    if (!sessionUser(me))
        return SVC_ERR_NOT_LOGGED_IN;
    // The offset is checked only after the login check, so a caller that is not logged in always
    // gets the not-logged-in code.
    if (offset < 0)
        return SVC_ERR_INVALID_PARAM;
    std::vector<qint64> slice;
    {
        oplog::Kept& k = oplog::kept();
        QMutexLocker lock(&k.mutex);
        auto it = k.byUser.find(me.userId);
        // Without a previous query there is nothing to page, and the call succeeds with no
        // records.
        if (it == k.byUser.end())
            return SVC_OK;
        const std::vector<qint64>& ids = it->second;
        // With 10 hits, offset 8 and count 5, from is 8 and to is 10, so two ids are returned.
        // Offset 20 gives an empty slice, and count 0 means through the last hit.
        const size_t from = std::min(static_cast<size_t>(offset), ids.size());
        const size_t to = count == 0 ? ids.size() : std::min(ids.size(), from + count);
        // The ids are copied while the mutex is held, so the database read below runs without the
        // lock.
        slice.assign(ids.begin() + from, ids.begin() + to);
    }
    if (slice.empty())
        return SVC_OK;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    // The slice's rows in id order through one kept statement, the ids bound as one array;
    // each row lands at its hit's place, records dropped since the query are left out.
    sqlite3_stmt* st = preparedSqliteStatement(QStringLiteral(
        "SELECT o.id, o.fl_log_type, o.fl_log_module, o.fl_log_result, o.fl_log_time, o.fl_log_user, o.text_code, "
        "o.param1, o.param2 FROM json_each(?) AS j CROSS JOIN oplog AS o ON o.id = j.value"));
    if (!st)
        return SVC_ERR_DB_OPERATE;
    // Pairs each id with its position in the slice. Sorting them by id matches the ascending JSON
    // array, so rows can be joined to positions with one forward walk.
    std::vector<std::pair<qint64, size_t>> byId(slice.size());
    for (size_t i = 0; i < slice.size(); ++i)
        byId[i] = {slice[i], i};
    std::sort(byId.begin(), byId.end());
    std::string list;
    list.reserve(byId.size() * 8 + 2);
    list += '[';
    for (const auto& idAt : byId) {
        if (list.size() > 1)
            list += ',';
        list += std::to_string(idAt.first);
    }
    list += ']';
    // Rows land in a list of their own and move to their hit's place by relinking.
    std::list<CLogBean> got;
    std::vector<std::list<CLogBean>::iterator> placed(slice.size(), got.end());
    oplog::LocalTexts local;
    // SQLITE_STATIC binds the text without copying it. The text stays alive and unchanged through
    // every step until the reset below.
    sqlite3_bind_text(st, 1, list.data(), int(list.size()), SQLITE_STATIC);
    size_t next = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const qint64 id = sqlite3_column_int64(st, 0);
        // Advances the merge cursor past ids that returned no row, which are records deleted since
        // the query.
        while (next < byId.size() && byId[next].first < id)
            ++next;
        // A row whose id is not the next expected one is skipped, so nothing lands at a wrong
        // position.
        if (next == byId.size() || byId[next].first != id)
            continue;
        const size_t at = byId[next++].second;
        CLogBean& b = got.emplace_back();
        // placed keeps, for each slice position, the node of its row. It stays got.end() when no
        // row came back.
        placed[at] = std::prev(got.end());
        b.logId = id;
        b.logType = sqlite3_column_int(st, 1);
        b.logModule = sqlite3_column_int(st, 2);
        b.result = sqlite3_column_int(st, 3);
        const char* utc = reinterpret_cast<const char*>(sqlite3_column_text(st, 4));
        const int utcSize = sqlite3_column_bytes(st, 4);
        b.logTime = oplog::isAscii(utc, utcSize) ? local.text(utc, utcSize)
                                                 : oplog::LocalTexts::slow(QString::fromStdString(sqliteText(st, 4)));
        b.logUser = sqliteText(st, 5);
        b.textCode = sqlite3_column_int(st, 6);
        b.param1 = sqliteText(st, 7);
        b.param2 = sqliteText(st, 8);
    }
    // The statement is kept for reuse, so it is reset and its bindings cleared on every path after
    // binding, which stops it referring to the local text.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // A stepping error fails the whole call, and records stays empty because nothing has been
    // spliced yet.
    if (rc != SQLITE_DONE)
        return SVC_ERR_DB_OPERATE;
    // Moving nodes in slice order gives records newest first, as in the query. splice relinks the
    // nodes without copying them.
    for (const auto& it : placed) {
        if (it != got.end())
            records.splice(records.end(), got, it);
    }
    return SVC_OK;
}
