/*
 * Keeps a process-wide journal of service calls and a table of injected faults, each held in a
 * function-local static guarded by its own mutex, and provides helpers for log text and user-given
 * names. The entry point of every operation journals the call first. It then asks takeFor for a
 * per-argument code and, when there is none, asks take for a queued delay and code. Journal
 * entries get their sequence number under the lock, so sequence order matches storage order. The
 * optional journal file is opened once, on the first record. escapeForLog and validName share one
 * test of unsafe code points.
 */
#include <chrono>
#include "svc_core.h"
#include "CServiceManager.h"
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QThread>
#include <QTextStream>
#include <atomic>
#include <deque>

namespace svc {

namespace {
// Shared by every thread; every read or change of its members happens with mutex held.
struct JournalState
{
    QMutex mutex;
    // A deque: appending never copies the entries already kept.
    std::deque<JournalEntry> entries;
    // Last sequence number handed out; clear() leaves it alone, so numbers keep rising after a
    // clear.
    qint64 seq = 0;
    QFile file;
    // Set on the first record, so the environment variable is read and the file opened at most
    // once per process, even when the open failed.
    bool fileChecked = false;
};
JournalState& journal()
{
    static JournalState s;
    return s;
}

// One queued injection for an op: a result code or a delay, applied count times once skip calls
// have gone past it.
struct Pending
{
    int code = 0;
    int delayMs = 0;
    int count = 0;
    int skip = 0;    // calls let through before this one applies
};
struct FaultState
{
    QMutex mutex;
    QHash<QString, QList<Pending>> pending;
    QHash<QString, QHash<QString, int>> perArgument;   // op -> first argument -> code
};
FaultState& faults()
{
    static FaultState s;
    return s;
}
} // namespace

void Journal::record(const QString& op, const QString& args)
{
    JournalEntry e;
    e.op = op;
    e.args = args;
    e.threadId = reinterpret_cast<quint64>(QThread::currentThreadId());
    QCoreApplication* app = QCoreApplication::instance();
    // False when no QCoreApplication exists, and on any thread other than the application's own.
    e.guiThread = app && QThread::currentThread() == app->thread();
    // Steady clock: values only compare within one run and are not wall-clock times.
    e.ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
               .count();
    JournalState& s = journal();
    QMutexLocker lock(&s.mutex);
    // The number is assigned inside the lock so that seq order equals deque order across threads.
    e.seq = ++s.seq;
    constexpr int kMaxEntries = 200000;
    // At 200000 entries the oldest 100000 are dropped in one step, so trimming runs once per
    // 100000 records; seq numbers are not reused.
    if (s.entries.size() >= size_t(kMaxEntries))
        s.entries.erase(s.entries.begin(), s.entries.begin() + kMaxEntries / 2);
    s.entries.push_back(std::move(e));
    // Refers to the stored copy because e was moved from; it is only used while the lock is held.
    const JournalEntry& added = s.entries.back();
    if (!s.fileChecked) {
        s.fileChecked = true;
        const QString path = qEnvironmentVariable("QUORVEX_SVC_JOURNAL");
        if (!path.isEmpty()) {
            s.file.setFileName(path);
            // On failure the name is cleared and the file stays closed, so the isOpen test below
            // skips writing for the rest of the run.
            if (!s.file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
                s.file.setFileName(QString());
        }
    }
    if (s.file.isOpen()) {
        QTextStream out(&s.file);
        // One tab-separated line per call, with args escaped so embedded newlines cannot split it;
        // flushed at once so each line reaches the file before the next call.
        out << added.seq << '\t' << (added.guiThread ? "gui" : "worker") << '\t' << added.threadId << '\t' << added.op
            << '(' << escapeForLog(added.args) << ")\n";
        out.flush();
    }
}

// Returns a copy taken under the lock, so callers can read it while other threads keep recording.
QVector<JournalEntry> Journal::entries()
{
    JournalState& s = journal();
    QMutexLocker lock(&s.mutex);
    QVector<JournalEntry> out;
    out.reserve(int(s.entries.size()));
    for (const JournalEntry& e : s.entries)
        out.append(e);
    return out;
}

// Removes entries only; the sequence counter and the journal file are kept.
void Journal::clear()
{
    JournalState& s = journal();
    QMutexLocker lock(&s.mutex);
    s.entries.clear();
}

void Faults::failNext(const QString& op, int code, int count)
{
    FaultState& s = faults();
    QMutexLocker lock(&s.mutex);
    // Appended after earlier injections for op; take applies at most one code and one delay per
    // call, in list order.
    s.pending[op].append(Pending{code, 0, count});
}

void Faults::failNth(const QString& op, int n, int code)
{
    FaultState& s = faults();
    QMutexLocker lock(&s.mutex);
    // n counts from 1: n = 3 gives skip 2, so the first two take calls pass it by and the third
    // returns code; n of 1 or less applies to the next call.
    s.pending[op].append(Pending{code, 0, 1, n > 1 ? n - 1 : 0});
}

void Faults::delayNext(const QString& op, int ms, int count)
{
    FaultState& s = faults();
    QMutexLocker lock(&s.mutex);
    s.pending[op].append(Pending{0, ms, count});
}

void Faults::clear()
{
    FaultState& s = faults();
    QMutexLocker lock(&s.mutex);
    s.pending.clear();
    s.perArgument.clear();
}

void Faults::failFor(const QString& op, const QString& firstArg, int code)
{
    FaultState& s = faults();
    QMutexLocker lock(&s.mutex);
    // Replaces any earlier code for the same op and firstArg; takeFor never removes entries.
    s.perArgument[op].insert(firstArg, code);
}

int Faults::takeFor(const QString& op, const QString& args)
{
    FaultState& s = faults();
    QMutexLocker lock(&s.mutex);
    auto it = s.perArgument.constFind(op);
    if (it == s.perArgument.constEnd())
        return 0;
    // Matches the text before the first ", " of the argument string: args "42, abc" looks up "42";
    // a missing key gives 0.
    return it.value().value(args.section(QStringLiteral(", "), 0, 0), 0);
}

int Faults::take(const QString& op)
{
    int delayMs = 0;
    int code = 0;
    {
        FaultState& s = faults();
        QMutexLocker lock(&s.mutex);
        auto it = s.pending.find(op);
        if (it == s.pending.end())
            return 0;
        QList<Pending>& list = it.value();
        // One pending delay and one pending code may apply to the same call.
        for (int i = 0; i < list.size();) {
            Pending& p = list[i];
            bool used = false;
            // Every entry still skipping is counted down on each call, whatever the other entries
            // supply.
            if (p.skip > 0) {
                --p.skip;
                ++i;
                continue;
            }
            // A delay entry is used only while no delay is chosen yet, and a code entry only while
            // no code is chosen; a later entry of the same sort waits for a later call.
            if (p.delayMs > 0 && delayMs == 0) {
                delayMs = p.delayMs;
                used = true;
            } else if (p.code != 0 && code == 0) {
                code = p.code;
                used = true;
            }
            // An entry with count 1 is removed after one use; an unused entry keeps its place.
            if (used && --p.count <= 0)
                list.removeAt(i);
            else
                ++i;
        }
        if (list.isEmpty())
            s.pending.erase(it);
    }
    // The sleep happens after the lock is released, so other threads can take their faults
    // meanwhile.
    if (delayMs > 0)
        QThread::msleep(static_cast<unsigned long>(delayMs));
    return code;
}

void log(int level, const QString& text)
{
    CServiceManager::GetInstance()->SysLog(QCoreApplication::applicationPid(),
                                           reinterpret_cast<quint64>(QThread::currentThreadId()), level, "svc", 0,
                                           text);
}

namespace {
bool bidiFormat(uint c)
{
    // Arabic letter mark, left-to-right and right-to-left marks, embeddings and overrides
    // U+202A–U+202E, isolates U+2066–U+2069.
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool unsafeChar(uint c)
{
    const QChar::Category cat = QChar::category(c);
    return cat == QChar::Other_Control || cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph
        || bidiFormat(c);
}
} // namespace

QString escapeForLog(const QString& text)
{
    const QVector<uint> points = text.toUcs4();
    // First pass: text with no unsafe code point is returned unchanged, without building a copy.
    bool clean = true;
    for (uint c : points)
        clean = clean && !unsafeChar(c);
    if (clean)
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (uint c : points) {
        if (!unsafeChar(c)) {
            out.append(QString::fromUcs4(&c, 1));
        } else if (c == '\n') {
            out += QLatin1String("\\n");
        } else if (c == '\r') {
            out += QLatin1String("\\r");
        } else if (c == '\t') {
            out += QLatin1String("\\t");
        } else {
            const bool byte = c < 0x100;
            out += QLatin1String(byte ? "\\x" : "\\u");
            out += QString::number(c, 16).toUpper().rightJustified(byte ? 2 : 4, QLatin1Char('0'));
        }
    }
    return out;
}

bool validName(const QString& name, int maxLen)
{
    if (name.isEmpty() || name.size() > maxLen)
        return false;
    // maxLen is compared with size(), which counts UTF-16 units, so a character outside the BMP
    // counts as two.
    for (uint c : name.toUcs4())
        if (unsafeChar(c))
            return false;
    return true;
}

} // namespace svc
