#pragma once
// Internal core of the service library: call journal, fault injection, internal log.
#include <QString>
#include <QStringList>
#include <QVector>
#include <QMutex>
#include <cstdio>
#include <string>
#include <type_traits>

class CCustomizedInfo;

namespace svc {

struct JournalEntry
{
    QString op;
    QString args;
    quint64 threadId = 0;
    bool guiThread = false;
    qint64 seq = 0;
    qint64 ms = 0;          // monotonic clock, milliseconds
};

// Records every operation with its arguments and calling thread; also written to
// $QUORVEX_SVC_JOURNAL when set.
class Journal
{
public:
    static void record(const QString& op, const QString& args);
    static QVector<JournalEntry> entries();
    static void clear();
};

// Injected results and delays for the next calls of an operation (test control).
class Faults
{
public:
    static void failNext(const QString& op, int code, int count);
    // The n-th next call of op (1 the next one) returns code.
    static void failNth(const QString& op, int n, int code);
    static void delayNext(const QString& op, int ms, int count);
    static void clear();
    // Applies a pending delay, then returns a pending code (0 when none).
    static int take(const QString& op);
    // Every call of op whose first argument is firstArg returns code until clear().
    static void failFor(const QString& op, const QString& firstArg, int code);
    static int takeFor(const QString& op, const QString& args);
};

// Internal log line of the library itself (same file as SysLog).
void log(int level, const QString& text);

// Test control: a customisation record (section 900) in place of the build's; null restores it.
void setCustomizedOverride(const CCustomizedInfo* info);

// A fixed processor load for QueryCpuUtilization (test control; -1 reads /proc/stat).
void setFixedCpuLoad(int percent);
int fixedCpuLoad();
// Text from outside made safe for one log line: control and bidirectional formatting
// characters written as escapes (\n, \r, \t, \x1B, \u202E).
QString escapeForLog(const QString& text);
// A name given by a user (group, camera, view, favourites folder): not empty, at most maxLen
// characters, no control characters, line separators or bidirectional formatting characters.
bool validName(const QString& name, int maxLen);

inline QString argText(const QString& v) { return v; }
inline QString argText(const std::string& v) { return QString::fromStdString(v); }
inline QString argText(const char* v) { return v ? QString::fromUtf8(v) : QStringLiteral("null"); }
template <typename T>
QString argText(const T& v)
{
    if constexpr (std::is_enum_v<T>)
        return QString::number(static_cast<long long>(v));
    else if constexpr (std::is_same_v<T, bool>)
        return v ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_integral_v<T>)
        return QString::number(v);
    else if constexpr (std::is_floating_point_v<T>)
        return QString::number(v);
    else if constexpr (std::is_pointer_v<T>)
        return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(v), 16);
    else
        return QStringLiteral("{}");
}

// Numbers are written without a temporary string.
inline void appendArg(QString& out, long long v)
{
    char buf[24];
    const int n = std::snprintf(buf, sizeof buf, "%lld", v);
    out.append(QLatin1String(buf, n));
}
inline void appendArg(QString& out, unsigned long long v)
{
    char buf[24];
    const int n = std::snprintf(buf, sizeof buf, "%llu", v);
    out.append(QLatin1String(buf, n));
}
template <typename T>
void appendArg(QString& out, const T& v)
{
    if constexpr (std::is_enum_v<T>)
        appendArg(out, static_cast<long long>(v));
    else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>)
        appendArg(out, static_cast<long long>(v));
    else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        appendArg(out, static_cast<unsigned long long>(v));
    else
        out += argText(v);
}

template <typename... A>
QString args(const A&... a)
{
    QString out;
    [[maybe_unused]] bool first = true;
    [[maybe_unused]] auto one = [&](const auto& v) {
        if (!first)
            out += QLatin1String(", ");
        first = false;
        appendArg(out, v);
    };
    (one(a), ...);
    return out;
}

// Start of an operation: journal it and apply injected faults.
inline int enter(const QString& name, const QString& a)
{
    Journal::record(name, a);
    if (const int code = Faults::takeFor(name, a))
        return code;
    return Faults::take(name);
}

} // namespace svc

// First line of every operation returning int: journals the call and returns an injected code.
#define SVC_ENTER(op, ...)                                                                  \
    do {                                                                                    \
        if (const int svcInjected_ = svc::enter(QStringLiteral(op), svc::args(__VA_ARGS__))) \
            return svcInjected_;                                                            \
    } while (0)
